#version 110
// shadowmap.vert: places geometry in the pond light's orthographic view (LightLookAtMatrix,
// then diag(0.2, 0.3, -0.1, 1)) and hands on its depth in 0..1.

uniform mat4 LightLookAtMatrix;

varying float lightDepth;

void main() {
    vec4 lp = LightLookAtMatrix * (gl_ModelViewMatrix * gl_Vertex);
    gl_Position = vec4(0.2 * lp.x, 0.3 * lp.y, -0.1 * lp.z, 1.0);
    lightDepth = 0.5 - 0.05 * lp.z;
}
