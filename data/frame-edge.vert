#version 110
// frame-edge.vert: a quad over the whole window, given in clip coordinates, with the frame's
// texture coordinates (0..1 over the frame).

varying vec2 uv;

void main() {
    uv = gl_MultiTexCoord0.xy;
    gl_Position = vec4(gl_Vertex.xy, 0.0, 1.0);
}
