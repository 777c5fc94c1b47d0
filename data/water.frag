#version 110
// water.frag: dark water with fine moving ripples. Adds to the sky's reflection from water.vert
// the mirrored jetty and the lights' glow (the window-sized LightMap, looked up in screen space and
// shifted by the ripples), moonlight on the slopes of the swell and a glitter under the moon, the
// jetty's shadow (ShadowMap), mixes with BaseColor by MixRatio and sinks into the night sky's haze
// with the fog from water.vert.

uniform vec3 BaseColor;
uniform float MixRatio;          // share of the reflection against the water's own colour
uniform sampler2D LightMap;
uniform sampler2DShadow ShadowMap;
uniform int DoLightMapping;
uniform int DoShadowMapping;
uniform float Phase;
uniform vec3 MoonSheen;    // moonlight on the slopes of the water that face the low moon
uniform vec3 GlitterTint;  // the glitter path under the moon
uniform vec3 GlowTint;     // the lights' glow on the water
uniform vec2 BodyLight;    // light on the water's own colour: in the jetty's shadow, and added in the open
uniform vec3 DeepTint;     // the deep water's own faint blue

varying vec4 surface;
varying vec4 screen;
varying vec3 shadowCoord;
varying vec3 toSurface;
varying vec3 skyColour;
varying vec2 swellSlope;
varying float ripplePatch;
varying vec3 farColour;

// Direction towards the moon from the pond (world space).
const vec3 moonDir = vec3(0.9393, 0.1255, 0.3189);

void main() {
    // Fine ripples: three crossing trains of short waves, swelling in drifting patches, as a tilt
    // of the surface.
    float s = Phase * 3.3333;
    vec2 p = surface.xy;
    float patch = ripplePatch;
    float r1 = 13.0 * p.x + 6.0 * p.y + s * 3.1;
    float r2 = -7.0 * p.x + 15.0 * p.y + s * 3.7;
    float r3 = 4.3 * p.x - 11.7 * p.y - s * 2.9;
    // A train fades out where its waves shorten below a few pixels (its phase, in radians,
    // turning by more than pi / 2 a pixel) and is gone at two pixels a wave: far away the
    // ripples would only sparkle.
    vec3 keep = 1.0 - smoothstep(1.57, 3.14, fwidth(vec3(r1, r2, r3)));
    vec2 tilt = (0.03 * surface.z) * (patch * keep.x * cos(r1) * vec2(0.9, 0.42)
                                      + keep.y * cos(r2) * vec2(-0.42, 0.9)
                                      + (1.4 - patch) * keep.z * cos(r3) * vec2(0.35, -0.94));

    // A glitter path under the moon where the tilted surface mirrors it.
    vec3 n = normalize(vec3(-swellSlope.x - tilt.x, 1.0, -swellSlope.y - tilt.y));
    vec3 r = reflect(normalize(toSurface), n);
    float glitter = exp(400.0 * (dot(r, moonDir) - 1.0)) * surface.z;
    // The moon stands 7 degrees up: a slope of a few hundredths turns a wave's face towards it
    // or away, so its light draws the swell and the ripples over the whole pond.
    float moonFacing = clamp(dot(n, moonDir) * 4.0, 0.0, 1.0);
    vec3 reflection = skyColour + GlitterTint * glitter
                      + MoonSheen * (moonFacing * moonFacing);

    // The window-sized light map: the mirrored jetty and the glow under each light.
    if (DoLightMapping == 1) {
        vec4 lm = texture2D(LightMap, (screen.xy + tilt * 1.2) / screen.z * 0.5 + 0.5);
        // The mirrored jetty is opaque in the light map, the glow discs are faint: the water
        // mirrors the jetty by its Fresnel weight and glows gold wherever a disc lies.
        float mirror = smoothstep(0.6, 0.95, lm.a);
        vec3 glow = lm.rgb * GlowTint * (1.0 + 0.5 * lm.g);
        reflection = reflection * (1.0 - lm.a) + mix(glow, lm.rgb * (0.3 + 0.5 * screen.w), mirror);
    }

    // The jetty's shadow from the pond light, inside the light's view only.
    float lit = 1.0;
    if (DoShadowMapping == 1 && all(greaterThan(shadowCoord.xy, vec2(0.0))) &&
        all(lessThan(shadowCoord.xy, vec2(1.0))))
        lit = shadow2D(ShadowMap, shadowCoord - vec3(0.0, 0.0, 0.002)).r;

    vec3 body = BaseColor * (BodyLight.x + BodyLight.y * lit) + DeepTint;
    vec3 colour = mix(body, reflection, MixRatio) * (0.55 + 0.45 * lit);
    gl_FragColor = vec4(mix(farColour, colour, surface.w), 1.0);
}
