#version 110
// wagon-trough.vert: places the mine cart and hands its eye-space position and normal to
// wagon-trough.frag, which lights every fragment.

varying vec3 ecPos;     // eye space
varying vec3 ecNormal;  // eye space, not normalised

void main() {
    vec4 ec = gl_ModelViewMatrix * gl_Vertex;
    ecPos = ec.xyz;
    ecNormal = gl_NormalMatrix * gl_Normal;
    gl_Position = gl_ProjectionMatrix * ec;
}
