#version 110
// torch.frag: the flame's colour and transparency: a white-yellow core low in the flame that
// fades through orange to a soft, flickering, transparent edge and tip.

varying vec3 spherePos;
varying vec3 ecPos;
varying vec3 ecNormal;
varying float flickerTime;

float hash12(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

// Value noise in 2D, 0..1.
float valueNoise2(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), u.x),
               mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    float facing = abs(dot(normalize(ecNormal), normalize(ecPos)));
    float up = clamp(spherePos.z * 0.5 + 0.5, 0.0, 1.0);
    // Tongues of heat rising through the flame.
    float n = valueNoise2(vec2(spherePos.x * 2.5 + spherePos.y * 1.5, up * 3.5 - flickerTime * 0.35));
    float heat = clamp(facing * (1.35 - up) + 0.35 * (n - 0.5), 0.0, 1.0);
    vec3 colour = mix(vec3(0.85, 0.2, 0.02), vec3(1.0, 0.58, 0.12), smoothstep(0.1, 0.5, heat));
    colour = mix(colour, vec3(1.0, 0.93, 0.68), smoothstep(0.6, 0.95, heat));
    // A soft outline and a ragged tip that thins out as the tongues rise.
    float body = smoothstep(0.0, 0.45, facing);
    float tip = 1.0 - smoothstep(0.5, 1.0, up + 0.3 * (n - 0.5));
    gl_FragColor = vec4(colour, clamp(body * tip * (0.75 + 0.5 * n), 0.0, 1.0));
}
