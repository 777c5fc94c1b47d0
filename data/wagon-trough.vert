#version 110
// wagon-trough.vert: places the mine cart and hands its eye-space position and normal to
// wagon-trough.frag, which lights every fragment; the black fog, smooth over a cart's small
// triangles, is taken here per vertex.

uniform float FogDensity;  // per eye unit, from the eye on

varying vec3 ecPos;     // eye space
varying vec3 ecNormal;  // eye space, not normalised
varying float fog;      // 1 clear .. 0 black

void main() {
    vec4 ec = gl_ModelViewMatrix * gl_Vertex;
    ecPos = ec.xyz;
    ecNormal = gl_NormalMatrix * gl_Normal;
    fog = exp(-FogDensity * length(ec.xyz));
    gl_Position = gl_ProjectionMatrix * ec;
}
