#version 110
// vignette.vert: a quad over the whole frame, given in clip coordinates; hands on the position
// from the frame's centre, the frame's aspect taken out (the short side spans -1..1).

uniform float Aspect;  // width / height of the frame

varying vec2 fromCentre;

void main() {
    fromCentre = vec2(gl_Vertex.x * Aspect, gl_Vertex.y);
    gl_Position = vec4(gl_Vertex.xy, 0.0, 1.0);
}
