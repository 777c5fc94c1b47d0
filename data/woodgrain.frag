#version 110
// woodgrain.frag: procedural 3D wood for the wood programs: rings around a wandering axis, fine
// grain and a knot, in object units (the board's long axis is z). A library without main.

uniform vec3 ConstantColor;   // dark latewood
uniform vec3 DiffuseColor;    // warm earlywood
uniform float Vr;   // ring contrast
uniform float Fr;   // rings per object unit
uniform vec2 Axy;   // ring axis offset (-1..1)
uniform vec2 Fxy;   // how fast the axis wanders along the board
uniform vec2 Pzz;   // phases of the ring undulation
uniform vec2 Fzz;   // frequencies of the ring undulation along the board
uniform vec2 Arg;   // amplitudes of the ring distortion and of the fine grain
uniform vec2 Frg;   // frequencies of the ring distortion and of the fine grain

float valueNoise(vec3 p);

// The wood's colour at object position p, for a piece of wood with its own ring axis offset
// (axy), undulation phases (pzz) and frequencies (fzz).
vec3 woodColourOf(vec3 p, vec2 axy, vec2 pzz, vec2 fzz) {
    // The tree's axis runs along z, off-centre and wandering slowly.
    vec2 axis = axy * 0.2 + 0.015 * vec2(sin(p.z * Fxy.x * 0.2 + pzz.x), sin(p.z * Fxy.y * 0.2 + pzz.y));
    vec2 q = p.xy - axis;
    float r = length(q);
    // Rings undulate along the board and are pushed around by low-frequency noise.
    r += 0.006 * sin(p.z * fzz.x * 0.5 + pzz.x) + 0.004 * sin(p.z * fzz.y * 0.2 + pzz.y);
    r += Arg.x * 0.12 * (valueNoise(vec3(q * Frg.x * 4.0, p.z * Frg.x * 0.4)) - 0.5);
    // A knot: rings bulge around a point on the board.
    vec3 knot = vec3(axis + vec2(0.09, 0.05) * sign(axy + 0.001), pzz.x * 0.03);
    float kd = length((p - knot) * vec3(1.0, 1.0, 0.35));
    r += 0.03 * exp(-kd * kd * 900.0);
    float ring = fract(r * Fr * 0.4);
    float late = smoothstep(0.55, 0.8, ring) * (1.0 - smoothstep(0.92, 1.0, ring));
    // Fine grain: streaks stretched along the board.
    float grain = valueNoise(vec3(p.xy * Frg.y * 8.0, p.z * Frg.y * 0.3));
    float t = clamp(0.25 + 0.6 * Vr * late + Arg.y * 6.0 * (grain - 0.5), 0.0, 1.0);
    vec3 base = mix(DiffuseColor * vec3(0.95, 1.2, 1.5) + vec3(0.1, 0.07, 0.04), ConstantColor, t);
    base *= 1.0 - 0.55 * exp(-kd * kd * 2500.0);  // dark knot core
    return base;
}

// The wood's colour at object position p, for the piece the uniforms describe.
vec3 woodColour(vec3 p) {
    return woodColourOf(p, Axy, Pzz, Fzz);
}
