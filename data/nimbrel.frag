#version 110
// nimbrel.frag: the glow of the wisp, its sparks and the dancers, seen along each view ray: a hot,
// nearly white core (Core 1) and a transparent gold flame (Core 0) whose opacity follows
// FlameDensity, with a tongue that leans upwards and an edge that flickers with Frequency and
// Phase. The colour is the scene light's (light 0's diffuse).

uniform vec3 LightColour;    // the scene's light's colour

uniform int Core;
uniform float FlameDensity;  // 2 for cores; about 0.4 for flames, 0.8 in a flare, 0..0.18 sparks
uniform float Frequency;
uniform float Phase;

varying vec3 ecPos;
varying vec3 centre;
varying vec3 up;
varying float radius;

void main() {
    // Offset of the view ray from the centre, in radii, split into along-up and across parts.
    vec3 v = normalize(ecPos);
    vec3 off = (v * dot(v, centre) - centre) / radius;
    vec3 upDir = up / radius;
    float along = dot(off, upDir);
    float across2 = max(dot(off, off) - along * along, 0.0);
    float t = Phase * Frequency * 12.0;
    vec3 gold = LightColour;
    // The edge trembles with two sines, at the core's or at the flame's rates. (Both branches
    // below run on a software renderer, so the sines are taken once for either.)
    bool core = Core == 1;
    float s1 = sin(core ? t + 6.0 * along : t * 2.3 + 7.0 * along);
    float s2 = sin(core ? t * 0.7 + 5.0 * across2 : t * 3.1 - 9.0 * across2);
    if (core) {
        float rho2 = across2 + along * along;
        float wobble = 1.0 + 0.08 * s1 * s2;
        float disc = 1.0 - smoothstep(0.45, 1.0, sqrt(rho2) * wobble);
        vec3 hot = mix(gold, vec3(1.0, 0.97, 0.88), 0.5 + 0.5 * disc);
        gl_FragColor = vec4(hot, clamp(0.5 * FlameDensity * disc, 0.0, 1.0));
    } else {
        // The tongue: above the centre the flame narrows and reaches up to about 1.8 radii, less
        // for large glows (a tongue keeps about the size of a small flame's).
        float rise = max(along, 0.0);
        float stretch = 1.0 + 0.8 * min(1.0, 0.22 / radius) * smoothstep(0.0, 1.0, rise);
        float a = along / stretch;
        float rho2 = across2 * (1.0 + 1.2 * rise * rise) + a * a;
        float flicker = 1.0 + 0.12 * s1 + 0.08 * s2;
        float glow = exp(-3.2 * rho2 * flicker) - 0.02;
        // A large glow (the face's) is a halo: thin in the middle, where the face shows.
        glow *= 1.0 - 0.8 * smoothstep(0.25, 0.5, radius) * exp(-2.5 * rho2);
        float alpha = clamp(1.0 - exp(-1.8 * FlameDensity * max(glow, 0.0)), 0.0, 1.0);
        vec3 deep = gold * vec3(1.0, 0.62, 0.2);
        vec3 c = mix(deep, gold + vec3(0.0, 0.1, 0.35) * glow, clamp(glow * 1.3, 0.0, 1.0));
        gl_FragColor = vec4(c, alpha);
    }
}
