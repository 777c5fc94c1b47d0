#version 110
// singer.vert: the face sphere; hands its own unit-sphere position (face frame: +y looks out of
// the face, -z is up in the picture, +x to the viewer's right) to singer.frag, and the dancers'
// light on it, summed per vertex (the sphere is small on screen and finely cut).

uniform float Scale;              // the sphere's radius; it arrives as a unit sphere
uniform vec3 LightPositions[30];  // eye space; 0 is the face's own light, the dancers follow

varying vec3 facePos;
varying vec3 ecPos;
varying vec3 ecNormal;
varying float dancerLight;  // the dancers' light falling on this side of the face

void main() {
    facePos = gl_Vertex.xyz;
    vec4 ec = gl_ModelViewMatrix * vec4(gl_Vertex.xyz * Scale, 1.0);
    ecPos = ec.xyz;
    ecNormal = gl_NormalMatrix * gl_Normal;
    vec3 n = normalize(ecNormal);
    float sum = 0.0;
    for (int i = 1; i < 30; i++) {
        vec3 l = LightPositions[i] - ec.xyz;
        float d2 = dot(l, l);
        sum += max(dot(n, l), 0.0) * inversesqrt(d2 + 1e-6) / (1.0 + 0.6 * d2);
    }
    dancerLight = sum;
    gl_Position = gl_ProjectionMatrix * ec;
}
