#version 110
// water.frag: dark water with fine moving ripples. Adds to the sky's reflection from water.vert
// the mirrored jetty and the lights' glow (the window-sized LightMap, looked up in screen space and
// shifted by the ripples), a glitter under the moon, the jetty's shadow (ShadowMap), mixes with
// BaseColor by MixRatio and sinks into the night with the fog from water.vert.

uniform vec3 BaseColor;
uniform float MixRatio;          // share of the reflection against the water's own colour
uniform sampler2D LightMap;
uniform sampler2DShadow ShadowMap;
uniform int DoLightMapping;
uniform int DoShadowMapping;
uniform float Phase;

varying vec2 ripplePos;
varying vec4 clipPos;
varying vec4 shadowCoord;
varying vec3 reflected;
varying vec3 skyColour;
varying float fresnel;
varying float detail;
varying float fog;

// Direction towards the moon from the pond (world space).
const vec3 moonDir = vec3(0.9393, 0.1255, 0.3189);

void main() {
    // Fine ripples: two crossing trains of short waves, as a tilt of the surface.
    float s = Phase * 3.3333;
    float r1 = 13.0 * ripplePos.x + 6.0 * ripplePos.y + s * 3.1;
    float r2 = -7.0 * ripplePos.x + 15.0 * ripplePos.y + s * 3.7;
    vec2 tilt = (0.035 * detail) * (cos(r1) * vec2(0.9, 0.42) + cos(r2) * vec2(-0.42, 0.9));

    // A glitter path under the moon where the tilted surface mirrors it.
    vec3 r = normalize(reflected + vec3(2.0 * tilt.x, 0.0, 2.0 * tilt.y));
    float glitter = exp(400.0 * (dot(r, moonDir) - 1.0)) * detail;
    vec3 reflection = skyColour + vec3(0.8, 0.83, 0.9) * glitter;

    // The window-sized light map: the mirrored jetty and the glow under each light.
    if (DoLightMapping == 1) {
        vec2 screen = clipPos.xy / clipPos.w * 0.5 + 0.5 + tilt * 1.2;
        vec4 lm = texture2D(LightMap, screen);
        reflection = reflection * (1.0 - lm.a) + lm.rgb * (0.35 + 0.65 * fresnel + 0.6 * lm.rgb);
    }

    // The jetty's shadow from the pond light.
    float lit = 1.0;
    if (DoShadowMapping == 1 && all(greaterThan(shadowCoord.xy, vec2(0.0))) &&
        all(lessThan(shadowCoord.xy, vec2(1.0))))
        lit = shadow2D(ShadowMap, shadowCoord.xyz - vec3(0.0, 0.0, 0.002)).r;

    vec3 body = BaseColor * (0.08 + 0.1 * lit) + vec3(0.0, 0.004, 0.012);
    vec3 colour = mix(body, reflection, MixRatio) * (0.55 + 0.45 * lit);
    gl_FragColor = vec4(colour * fog, 1.0);
}
