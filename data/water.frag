#version 110
// water.frag: dark water with moving ripples at two scales. Adds to the sky's reflection from
// water.vert the mirrored jetty and the lights' columns (the LightMap, looked up in screen space:
// the jetty shifted a little by the ripples, the lights' glow taken at several points along the
// ripples' slope, so that each light draws a tall column that shimmers), moonlight on the slopes
// of the swell and a glitter under the moon, the jetty's soft shadow (from water.vert), mixes
// with BaseColor by MixRatio and sinks into the night sky's haze with the fog from water.vert.

uniform vec3 BaseColor;
uniform float MixRatio;          // share of the reflection against the water's own colour
uniform sampler2D LightMap;
uniform int DoLightMapping;
uniform float Phase;
uniform vec3 MoonSheen;    // moonlight on the slopes of the water that face the low moon
uniform vec3 GlitterTint;  // the glitter path under the moon
uniform vec3 GlowTint;     // the lights' glow on the water
uniform vec2 BodyLight;    // light on the water's own colour: in the jetty's shadow, and added in the open
uniform vec3 DeepTint;     // the deep water's own faint blue
uniform vec3 Shimmer;      // the glow's second lookup: its step along the slope's shift, the
                           // shift across the picture and up it, per unit of slope
uniform vec2 ShimmerWeights;  // the lookups' weights: at the ripple's own point, along the shift
uniform vec4 ShadowSoftness;  // the shadow (water.vert); its y: the share it darkens by at most

varying vec4 surface;
varying vec4 screen;
varying float shadowLit;
varying vec3 toSurface;
varying vec3 skyColour;
varying vec2 swellSlope;
varying float ripplePatch;
varying vec3 farColour;

// Direction towards the moon from the pond (world space).
const vec3 moonDir = vec3(0.9393, 0.1255, 0.3189);

void main() {
    // Ripples: three crossing trains of short waves swelling in drifting patches, and a finer
    // one, as a tilt of the surface.
    float s = Phase * 3.3333;
    vec2 p = surface.xy;
    float patch = ripplePatch;
    vec4 r = vec4(13.0 * p.x + 6.0 * p.y + s * 3.1, -7.0 * p.x + 15.0 * p.y + s * 3.7,
                  4.3 * p.x - 11.7 * p.y - s * 2.9, 31.0 * p.x - 17.0 * p.y + s * 5.3);
    // A train fades out where its waves shorten below a few pixels (its phase, in radians,
    // turning by more than pi / 2 a pixel) and is gone at two pixels a wave: far away the
    // ripples would only sparkle.
    vec4 keep = 1.0 - smoothstep(1.57, 3.14, fwidth(r));
    vec4 c = cos(r) * keep * vec4(patch, 1.0, 1.4 - patch, 0.6 * (1.4 - patch));
    vec2 tilt = (0.03 * surface.z) * (c.x * vec2(0.9, 0.42) + c.y * vec2(-0.42, 0.9)
                                      + c.z * vec2(0.35, -0.94) + c.w * vec2(0.88, -0.48));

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
        // glow is looked up once more along that shift, so that each light draws a column that
        // breaks and shimmers with the ripples.
        vec2 across = normalize(vec2(-toSurface.z, toSurface.x) + vec2(1e-6, 0.0));
        vec2 slope = tilt + swellSlope;
        vec2 shift = vec2(Shimmer.y * dot(slope, across), Shimmer.z * dot(slope, normalize(toSurface.xz)));
        vec4 g = texture2D(LightMap, at + shift * Shimmer.x);
        // The mirrored jetty is opaque in the light map, the glow is faint: the water mirrors the
        // jetty by its Fresnel weight and glows gold wherever a column lies.
        vec2 solid = smoothstep(0.6, 0.95, vec2(lm.a, g.a));
        vec2 w = ShimmerWeights * (1.0 - solid);
        vec3 light = lm.rgb * w.x + g.rgb * w.y;
        float cover = min(lm.a * w.x + g.a * w.y, 1.0);
        vec3 glow = light * GlowTint * (1.0 + 0.5 * light.g);
        reflection = reflection * (1.0 - max(cover, lm.a * solid.x)) + glow
                     + lm.rgb * (0.3 + 0.5 * screen.w) * solid.x;
    }

    float lit = shadowLit;
    vec3 body = BaseColor * (BodyLight.x + BodyLight.y * lit) + DeepTint;
    vec3 colour = mix(body, reflection, MixRatio) * (1.0 - ShadowSoftness.y * (1.0 - lit));
    gl_FragColor = vec4(mix(farColour, colour, surface.w), 1.0);
}
