#version 110
// light.vert: lighting, fog, noise and shadow helpers shared by several programs.
// A library: functions only, nothing stage-specific, so it compiles as a vertex and as a
// fragment shader. Callers declare the prototypes they use.

// Diffuse light from a point light at lightPos (eye space) with falloff 1 / (1 + k d^2).
vec3 pointLight(vec3 ecPos, vec3 n, vec3 lightPos, vec3 colour, float k) {
    vec3 l = lightPos - ecPos;
    float d2 = dot(l, l);
    float lambert = max(dot(n, l * inversesqrt(max(d2, 1e-6))), 0.0);
    return colour * lambert / (1.0 + k * d2);
}

// The scene's one light, set by its passes: position in eye space (w 0: a direction), colour, and
// attenuation factors (constant, linear, quadratic in eye units).
uniform vec4 LightPosition;
uniform vec3 LightColour;
uniform vec3 LightAttenuation;

// Diffuse light from the scene's light, with its own attenuation factors.
vec3 light0(vec3 ecPos, vec3 n) {
    vec3 l = LightPosition.xyz - ecPos * LightPosition.w;
    float d = length(l);
    float att = 1.0 / (LightAttenuation.x + LightAttenuation.y * d + LightAttenuation.z * d * d);
    return LightColour * max(dot(n, l / max(d, 1e-4)), 0.0) * att;
}

// x^24 for x >= 0 by repeated squaring: five products, where pow() would cost an exp2 of a log2.
float pow24(float x) {
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    return x8 * x8 * x8;
}

// Exponential fog: 1 = no fog, towards 0 with distance beyond begin.
float fogFactor(float dist, float begin, float density) {
    return exp(-density * max(dist - begin, 0.0));
}

// Hash and value noise (the built-in noise functions return 0 on most drivers).
// hash13: p' = fract(0.1031 p); p' += dot(p', p'.yzx + 33.33); fract((p'.x + p'.y) p'.z).
float hash13(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

// Value noise: hash13 of the eight lattice corners around p, blended with a smoothstep. The
// corners share their work, four at a time (x and y in the lanes, z in two rounds): the same
// hash as hash13 of each corner, in about half the operations a software renderer spends.
float valueNoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = p - i;
    vec3 u = f * f * (3.0 - 2.0 * f);
    vec3 lo = fract(i * 0.1031);        // hash13's first step at the corner i
    vec3 hi = fract(lo + 0.1031);       // and at i + 1, axis by axis
    vec4 x = vec4(lo.x, hi.x, lo.x, hi.x);
    vec4 y = vec4(lo.y, lo.y, hi.y, hi.y);
    vec4 xy = x * (y + 33.33);
    vec4 yPlusX = x + y;
    // z = lo.z: corners (0,0,0) (1,0,0) (0,1,0) (1,1,0); z = hi.z: the same with z + 1.
    vec4 d0 = xy + y * (lo.z + 33.33) + lo.z * (x + 33.33);
    vec4 d1 = xy + y * (hi.z + 33.33) + hi.z * (x + 33.33);
    vec4 h0 = fract((yPlusX + 2.0 * d0) * (lo.z + d0));
    vec4 h1 = fract((yPlusX + 2.0 * d1) * (hi.z + d1));
    vec4 alongZ = mix(h0, h1, u.z);
    vec2 alongY = mix(alongZ.xy, alongZ.zw, u.y);
    return mix(alongY.x, alongY.y, u.x);
}

// The window's width / height, which the torch's shadow pass projects with (set by the tunnel).
uniform float TorchAspect;

// The tunnel torch's shadow projection: diag(0.2, 0.5, 0.1, 1) times a 45-degree perspective
// (aspect TorchAspect, near 0.1, far 1000), then mapped to texture space [0, 1].
vec4 torchShadowCoord(vec4 worldPos, mat4 lightLookAt) {
    const float f = 2.4142136;  // cot(22.5 degrees)
    float aspect = max(TorchAspect, 0.1);  // unset (0) where no shadow is looked up
    mat4 proj = mat4(0.2 * f / aspect, 0.0, 0.0, 0.0,
                     0.0, 0.5 * f, 0.0, 0.0,
                     0.0, 0.0, 0.1 * (-1000.1 / 999.9), -1.0,
                     0.0, 0.0, 0.1 * (-200.0 / 999.9), 0.0);
    vec4 clip = proj * (lightLookAt * worldPos);
    return vec4(0.5 * (clip.xyz + clip.w), clip.w);
}

// Soot above a torch: how much of a surface's colour is left at world position p, the torch at
// soot.xyz (world space, y up) blackening the surfaces from a little above it to about a unit
// above, within some half a unit of its axis, by up to soot.w.
float sootLeft(vec3 p, vec4 soot) {
    vec3 d = p - soot.xyz;
    float across = exp(-(d.x * d.x + d.z * d.z) * 6.0);
    float along = smoothstep(0.1, 0.5, d.y) * (1.0 - smoothstep(0.8, 1.6, d.y));
    return 1.0 - soot.w * across * along;
}

// A colour seen through the tunnel's haze, clear (1) .. gone (0): what is near fades into the
// mood's haze, what is far on into the deep dark at the tunnel's end.
vec3 hazed(vec3 colour, vec3 haze, vec3 farHaze, float clear) {
    return mix(mix(farHaze, haze, sqrt(clear)), colour, clear);
}

// An albedo as it reads in dim, cool light: the eye sees little colour in the dark, so most of
// its hue is gone (three quarters of the way to its own luminance).
vec3 inTheDark(vec3 albedo) {
    return mix(albedo, vec3(dot(albedo, vec3(0.3, 0.59, 0.11))), 0.75);
}

// Light the air scatters towards the eye along the ray from the eye to ecPos (eye space) from a
// point light at lightPos, the air's share falling off as 1 / (1 + 4 d^2) (faster than the
// light on the walls, so the lit air gathers round the light), integrated along the ray, in eye
// units. With h^2 = 1/4 + the light's distance to the ray's line squared, it is
// (atan((|ecPos| - t0) / h) + atan(t0 / h)) / (4 h), t0 where the line passes the light: at most
// pi / 2 beside the light, falling as 1 / distance away from it.
float airlight(vec3 ecPos, vec3 lightPos) {
    float len = length(ecPos);
    vec3 v = ecPos / max(len, 1e-4);
    float t0 = dot(lightPos, v);
    vec3 off = lightPos - t0 * v;
    float h = sqrt(0.25 + dot(off, off));
    return (atan((len - t0) / h) + atan(t0 / h)) / (4.0 * h);
}
