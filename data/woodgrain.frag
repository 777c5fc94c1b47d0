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

// Each pattern is filtered at its own frequency: where it is finer than the pixel (screen-space
// derivatives, in cycles or noise cells per pixel), it fades towards its average, so a beam seen
// at a slant shows its grain's mean colour instead of moire, and a close one keeps every ring.

// How much of a noise's detail survives a pixel covering `cells` lattice cells: all of it up to a
// third of a cell, none from a cell and a fifth on.
float noiseDetail(float cells) {
    return 1.0 - smoothstep(0.35, 1.2, cells);
}

// The wood's colour at object position p, for a piece of wood with its own ring axis offset
// (axy), undulation phases (pzz) and frequencies (fzz).
vec3 woodColourOf(vec3 p, vec2 axy, vec2 pzz, vec2 fzz) {
    // The pixel's footprint in object units along each axis.
    vec3 pw = fwidth(p);
    float across = max(pw.x, pw.y);
    // The tree's axis runs along z, off-centre and wandering slowly.
    vec2 axis = axy * 0.2 + 0.015 * vec2(sin(p.z * Fxy.x * 0.2 + pzz.x), sin(p.z * Fxy.y * 0.2 + pzz.y));
    vec2 q = p.xy - axis;
    float r = length(q);
    // Rings undulate along the board and are pushed around by low-frequency noise (calmed where
    // its cells are below a pixel: it then only shifts rings that have faded anyway).
    r += 0.006 * sin(p.z * fzz.x * 0.5 + pzz.x) + 0.004 * sin(p.z * fzz.y * 0.2 + pzz.y);
    float warp = noiseDetail(Frg.x * max(4.0 * across, 0.4 * pw.z));
    r += warp * Arg.x * 0.12 * (valueNoise(vec3(q * Frg.x * 4.0, p.z * Frg.x * 0.4)) - 0.5);
    // A knot: rings bulge around a point on the board.
    vec3 knot = vec3(axis + vec2(0.09, 0.05) * sign(axy + 0.001), pzz.x * 0.03);
    float kd = length((p - knot) * vec3(1.0, 1.0, 0.35));
    r += 0.03 * exp(-kd * kd * 900.0);
    // Rings in periods; w: periods per pixel. Latewood fills 0.55..1 of a period (rising
    // 0.55..0.8, falling 0.92..1), here shifted by 0.275 so that it lies inside 0.275..0.725 and
    // its edges can widen without reaching the period's ends. Each edge widens by the pixel's
    // footprint (a box filter of the profile, near enough), and beyond half a period the
    // rings fade to their mean, 0.285 of latewood.
    float x = r * Fr * 0.4;
    float w = fwidth(x);
    float u = fract(x - 0.275);
    float h = 0.5 * min(w, 0.5);
    float late = smoothstep(0.275 - h, 0.525 + h, u) - smoothstep(0.645 - h, 0.725 + h, u);
    late = mix(late, 0.285, smoothstep(0.5, 1.0, w));
    // Fine grain: streaks stretched along the board. Where a pixel covers several of its cells
    // it shows their average, which strays from grey (0.5) as 1 / sqrt(cells) does.
    float grain = valueNoise(vec3(p.xy * Frg.y * 8.0, p.z * Frg.y * 0.3)) - 0.5;
    float cells = Frg.y * max(8.0 * across, 0.3 * pw.z);
    grain *= inversesqrt(1.0 + cells * cells);
    float t = clamp(0.25 + 0.6 * Vr * late + Arg.y * 6.0 * grain, 0.0, 1.0);
    vec3 base = mix(DiffuseColor * vec3(0.95, 1.2, 1.5) + vec3(0.1, 0.07, 0.04), ConstantColor, t);
    base *= 1.0 - 0.55 * exp(-kd * kd * 2500.0);  // dark knot core
    return base;
}

// The wood's colour at object position p, for the piece the uniforms describe.
vec3 woodColour(vec3 p) {
    return woodColourOf(p, Axy, Pzz, Fzz);
}
