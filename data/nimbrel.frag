#version 110
// nimbrel.frag: the glow of the wisp, its sparks and the dancers: a hot, nearly white core, and a
// transparent gold flame whose opacity follows FlameDensity and flickers with Frequency and Phase.
// The colour is the scene light's (light 0's diffuse).

uniform int Core;
uniform float FlameDensity;  // 2 for cores; about 0.4 for flames, 0.8 in a flare, 0..0.18 sparks
uniform float Frequency;
uniform float Phase;

varying vec3 ecPos;
varying vec3 ecNormal;
varying vec3 localDir;

void main() {
    vec3 n = normalize(ecNormal);
    vec3 v = normalize(-ecPos);
    float facing = abs(dot(n, v));  // 1 in the middle of the outline, 0 at its edge
    vec3 gold = gl_LightSource[0].diffuse.rgb;
    float t = Phase * Frequency * 12.0;
    float flicker = 0.8 + 0.2 * sin(t * 2.3 + localDir.x * 7.0 + localDir.y * 5.0);
    if (Core == 1) {
        vec3 hot = mix(gold, vec3(1.0, 0.96, 0.82), 0.4 + 0.6 * facing);
        float a = clamp(FlameDensity * (0.15 + 0.5 * facing), 0.0, 1.0);
        gl_FragColor = vec4(hot, a);
    } else {
        // Thick where the view crosses much of the flame, thin at the outline; the middle is left
        // to the core.
        float body = facing * sqrt(facing) * (1.0 - 0.35 * smoothstep(0.8, 1.0, facing));
        float a = 1.0 - exp(-2.4 * FlameDensity * body * flicker);
        vec3 deep = gold * vec3(1.0, 0.7, 0.25);
        vec3 c = mix(deep, gold + vec3(0.0, 0.08, 0.2) * facing, facing);
        gl_FragColor = vec4(c, a);
    }
}
