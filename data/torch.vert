#version 110
// torch.vert: the torch's sphere (axis z = up, radius 1) stretched into a generous envelope
// around the flame: a rounded base and a long, narrowing top that sways with Phase * Frequency.
// The envelope only bounds the flame; torch.frag draws the flame inside it from the view ray's
// distance to the flame's axis, so the envelope's facets never show.

uniform float Frequency;  // flicker rate in radians per unit of Phase
uniform float Phase;      // scene clock / 10000

varying vec3 ecPos;         // eye space
varying float flickerTime;  // Phase * Frequency
varying float flameHeight;  // the tongue's length above the base, sphere units

void main() {
    float time = Phase * Frequency;
    flickerTime = time;
    float lick = 0.85 + 0.25 * sin(time * 1.3) + 0.12 * sin(time * 3.1 + 1.7);
    flameHeight = 2.6 + 1.2 * lick;
    vec3 p = gl_Vertex.xyz;
    float up = clamp(p.z * 0.5 + 0.5, 0.0, 1.0);  // 0 at the bottom, 1 at the top
    // Wide enough that the flame, its sway included, fades out well inside the envelope's facets
    // (five slices: an edge's middle lies at 0.81 of the vertices' radius).
    p.z = p.z < 0.0 ? p.z : p.z * (flameHeight + 0.4);
    p.xy *= 2.7 * (1.0 - 0.6 * up * up);
    vec4 ec = gl_ModelViewMatrix * vec4(p, 1.0);
    ecPos = ec.xyz;
    gl_Position = gl_ProjectionMatrix * ec;
}
