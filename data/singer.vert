#version 110
// singer.vert: the face sphere; hands its own unit-sphere position (face frame: +y looks out of
// the face, -z is up in the picture, +x to the viewer's right) to singer.frag.

uniform float Scale;  // the sphere's radius; it arrives as a unit sphere

varying vec3 facePos;
varying vec3 ecPos;
varying vec3 ecNormal;

void main() {
    facePos = gl_Vertex.xyz;
    vec4 ec = gl_ModelViewMatrix * vec4(gl_Vertex.xyz * Scale, 1.0);
    ecPos = ec.xyz;
    ecNormal = gl_NormalMatrix * gl_Normal;
    gl_Position = gl_ProjectionMatrix * ec;
}
