#version 110
// water.frag: dark water with moving ripples at two scales. Adds to the sky's reflection from
// water.vert the mirrored jetty and the lights' columns (the LightMap, looked up in screen space:
// the jetty shifted a little by the ripples, the lights' glow taken at several points along the
// ripples' slope, so that each light draws a tall column that shimmers), moonlight on the slopes
// of the swell and a glitter under the moon, the jetty's soft shadow (ShadowMap, several lookups
// fading out at the map's edges), mixes with BaseColor by MixRatio and sinks into the night sky's
// haze with the fog from water.vert.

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
uniform vec4 Shimmer;      // the glow's lookups: their steps along the slope (3), the slope's reach
uniform vec4 ShimmerWeights;  // the lookups' weights: at the ripple's own point, then the three
uniform vec4 ShadowSoftness;  // the shadow's lookups: reach (map units), darkest share, edge fade
                              // (map units), depth bias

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
    // Ripples: three crossing trains of short waves swelling in drifting patches, and two of
    // finer ones, as a tilt of the surface.
    float s = Phase * 3.3333;
    vec2 p = surface.xy;
    float patch = ripplePatch;
    vec4 r = vec4(13.0 * p.x + 6.0 * p.y + s * 3.1, -7.0 * p.x + 15.0 * p.y + s * 3.7,
                  4.3 * p.x - 11.7 * p.y - s * 2.9, 31.0 * p.x - 17.0 * p.y + s * 5.3);
    float r5 = 9.0 * p.x + 37.0 * p.y - s * 6.1;
    // A train fades out where its waves shorten below a few pixels (its phase, in radians,
    // turning by more than pi / 2 a pixel) and is gone at two pixels a wave: far away the
    // ripples would only sparkle.
    vec4 keep = 1.0 - smoothstep(1.57, 3.14, fwidth(r));
    float keep5 = 1.0 - smoothstep(1.57, 3.14, fwidth(r5));
    vec4 c = cos(r) * keep * vec4(patch, 1.0, 1.4 - patch, 0.45 * (1.4 - patch));
    vec2 tilt = (0.03 * surface.z) * (c.x * vec2(0.9, 0.42) + c.y * vec2(-0.42, 0.9)
                                      + c.z * vec2(0.35, -0.94) + c.w * vec2(0.88, -0.48)
                                      + (0.45 * patch * keep5 * cos(r5)) * vec2(0.24, 0.97));

    // A glitter path under the moon where the tilted surface mirrors it.
    vec3 n = normalize(vec3(-swellSlope.x - tilt.x, 1.0, -swellSlope.y - tilt.y));
    vec3 toEye = normalize(toSurface);
    vec3 rm = reflect(toEye, n);
    float glitter = exp(400.0 * (dot(rm, moonDir) - 1.0)) * surface.z;
    // The moon stands 7 degrees up: a slope of a few hundredths turns a wave's face towards it
    // or away, so its light draws the swell and the ripples over the whole pond.
    float moonFacing = clamp(dot(n, moonDir) * 4.0, 0.0, 1.0);
    vec3 reflection = skyColour + GlitterTint * glitter
                      + MoonSheen * (moonFacing * moonFacing);

    // The light map: the mirrored jetty and the lights' columns.
    if (DoLightMapping == 1) {
        vec2 at = screen.xy / screen.z * 0.5 + 0.5;
        vec4 lm = texture2D(LightMap, at + tilt * (0.6 / screen.z));
        // A slope towards the eye or away moves a reflection down or up the picture by about
        // twice its angle (the picture is 0.8 radians high), one across it barely moves it: the
        // glow is looked up at three steps along that shift, so that each light draws a column
        // that breaks and shimmers with the ripples.
        vec2 across = normalize(vec2(-toSurface.z, toSurface.x) + vec2(1e-6, 0.0));
        vec2 slope = tilt + swellSlope;
        vec2 shift = vec2(0.3 * dot(slope, across), Shimmer.w * dot(slope, normalize(toSurface.xz)));
        vec4 g1 = texture2D(LightMap, at + shift * Shimmer.x);
        vec4 g2 = texture2D(LightMap, at + shift * Shimmer.y);
        vec4 g3 = texture2D(LightMap, at + shift * Shimmer.z);
        // The mirrored jetty is opaque in the light map, the glow is faint: the water mirrors the
        // jetty by its Fresnel weight and glows gold wherever a column lies.
        vec4 solid = smoothstep(0.6, 0.95, vec4(lm.a, g1.a, g2.a, g3.a));
        vec4 w = ShimmerWeights * (1.0 - solid);
        vec3 light = lm.rgb * w.x + g1.rgb * w.y + g2.rgb * w.z + g3.rgb * w.w;
        float cover = min(lm.a * w.x + g1.a * w.y + g2.a * w.z + g3.a * w.w, 1.0);
        vec3 glow = light * GlowTint * (1.0 + 0.5 * light.g);
        reflection = reflection * (1.0 - max(cover, lm.a * solid.x)) + glow
                     + lm.rgb * (0.3 + 0.5 * screen.w) * solid.x;
    }

    // The jetty's shadow from the pond light: four lookups around the point, a little shaken by
    // the ripples, fading out towards the edges of the light's view.
    vec3 sc = shadowCoord - vec3(0.0, 0.0, ShadowSoftness.w);
    sc.xy += tilt * 0.2;
    float k = ShadowSoftness.x;
    float lit = 0.25 * (shadow2D(ShadowMap, sc + vec3(-k, -0.4 * k, 0.0)).r
                        + shadow2D(ShadowMap, sc + vec3(0.4 * k, -k, 0.0)).r
                        + shadow2D(ShadowMap, sc + vec3(k, 0.4 * k, 0.0)).r
                        + shadow2D(ShadowMap, sc + vec3(-0.4 * k, k, 0.0)).r);
    vec2 inside = min(shadowCoord.xy, 1.0 - shadowCoord.xy);
    float edge = smoothstep(0.0, ShadowSoftness.z, min(inside.x, inside.y));
    lit = mix(1.0, lit, edge * float(DoShadowMapping));

    vec3 body = BaseColor * (BodyLight.x + BodyLight.y * lit) + DeepTint;
    vec3 colour = mix(body, reflection, MixRatio) * (1.0 - ShadowSoftness.y * (1.0 - lit));
    gl_FragColor = vec4(mix(farColour, colour, surface.w), 1.0);
}
