#version 110
// title-sky.vert: a quad over the whole frame, given in clip coordinates; hands on where a point
// lies on the frame: across (-1 left .. 1 right) and down (0 at the top row .. 1 at the bottom).

varying vec2 place;

void main() {
    place = vec2(gl_Vertex.x, 0.5 - 0.5 * gl_Vertex.y);
    gl_Position = vec4(gl_Vertex.xy, 0.0, 1.0);
}
