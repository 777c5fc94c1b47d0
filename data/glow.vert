#version 110
// glow.vert: a quad over the whole viewport, given in clip coordinates, with texture coordinates
// 0..1 over the picture it reads (the glow's passes).

varying vec2 uv;

void main() {
    uv = gl_MultiTexCoord0.xy;
    gl_Position = vec4(gl_Vertex.xy, 0.0, 1.0);
}
