#version 110
// nimbrel.vert: a sphere of light whose outline wobbles with Frequency and Phase; a flame
// (Core 0) also stretches upwards into a tongue, the core (Core 1) only trembles.

uniform int Core;         // 1 the dense core, 0 the flame around it
uniform float Frequency;  // flicker rate
uniform float Phase;      // scene time / 50000

varying vec3 ecPos;
varying vec3 ecNormal;
varying vec3 localDir;    // unit direction from the centre, object space (y up)

void main() {
    vec3 n = normalize(gl_Normal);
    float radius = length(gl_Vertex.xyz);
    float t = Phase * Frequency * 12.0;
    float wobble = sin(n.x * 5.0 + t) * sin(n.y * 4.0 - t * 1.3) * sin(n.z * 6.0 + t * 0.7)
                   + 0.5 * sin(n.x * 11.0 - n.z * 9.0 + t * 2.1);
    vec3 p = gl_Vertex.xyz;
    if (Core == 1) {
        p *= 1.0 + 0.06 * wobble;
    } else {
        p *= 1.0 + 0.16 * wobble;
        float tongue = max(n.y, 0.0);
        p.y += radius * 0.7 * tongue * tongue * (0.85 + 0.15 * sin(t * 1.7 + n.x * 3.0));
    }
    localDir = n;
    vec4 ec = gl_ModelViewMatrix * vec4(p, 1.0);
    ecPos = ec.xyz;
    ecNormal = gl_NormalMatrix * n;
    gl_Position = gl_ProjectionMatrix * ec;
}
