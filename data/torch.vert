#version 110
// torch.vert: turns the torch's sphere (axis z = up) into a flickering tongue of flame: the top
// is drawn up and narrowed and sways with Phase * Frequency.

uniform float Frequency;  // flicker rate in radians per unit of Phase
uniform float Phase;      // scene clock / 10000

varying vec3 spherePos;  // the undistorted sphere point, -1..1
varying vec3 ecPos;      // eye space
varying vec3 ecNormal;   // eye space, of the undistorted sphere
varying float flickerTime;

void main() {
    float time = Phase * Frequency;
    vec3 p = gl_Vertex.xyz;
    spherePos = p;
    flickerTime = time;
    float up = clamp(p.z * 0.5 + 0.5, 0.0, 1.0);  // 0 at the bottom, 1 at the top
    float lick = 0.85 + 0.25 * sin(time * 1.3) + 0.12 * sin(time * 3.1 + 1.7);
    // A rounded base and a long, narrowing top.
    p.z = p.z < 0.0 ? p.z * 0.8 : p.z * (2.6 + 1.2 * lick);
    p.xy *= 1.5 * (1.0 - 0.7 * up * up);
    // Sway grows towards the tip.
    float sway = up * up;
    p.x += sway * (0.22 * sin(time + p.z * 2.0) + 0.08 * sin(time * 2.7));
    p.y += sway * (0.18 * sin(time * 1.37 + 0.9) + 0.06 * sin(time * 3.3 + p.z));

    vec4 ec = gl_ModelViewMatrix * vec4(p, 1.0);
    ecPos = ec.xyz;
    ecNormal = gl_NormalMatrix * gl_Normal;
    gl_Position = gl_ProjectionMatrix * ec;
}
