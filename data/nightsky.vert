#version 110
// nightsky.vert: the pond's night sky seen along a world direction, a library (no main) for the
// sky's pass and the water: a gradient from the haze along the horizon (Horizon) up to the night
// blue (Zenith), over it the snowy hills and trees of the cube map (EnvMap), dimmed far down by
// Landscape. The water mirrors the same landscape (landscapeDirection).

uniform samplerCube EnvMap;
uniform vec3 Horizon;    // the haze along the horizon and below it
uniform vec3 Zenith;     // the night blue, reached about 20 degrees up
uniform vec3 Landscape;  // the cube map's share in the sky, per channel

// Where the cube map is looked up for a world direction d: its hills twice as far off, so that
// trees a few degrees high do not fill the picture at the camera's 45 degrees: the direction's
// azimuth doubled (the horizontal unit vector squared as a complex number, so the circle closes
// without a seam) and the tangent of its elevation too.
vec3 landscapeDirection(vec3 d) {
    float across = length(d.xz);
    vec2 h = d.xz / max(across, 1e-6);
    return vec3(h.x * h.x - h.y * h.y, 2.0 * d.y / max(across, 1e-6), 2.0 * h.x * h.y);
}

vec3 nightSky(vec3 direction) {
    vec3 d = normalize(direction);
    float up = clamp(d.y * 3.0, 0.0, 1.0);
    vec3 gradient = mix(Horizon, Zenith, up * (2.0 - up));
    return gradient + textureCube(EnvMap, landscapeDirection(d)).rgb * Landscape;
}
