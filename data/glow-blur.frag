#version 110
// glow-blur.frag: one direction of the glow's Gaussian blur (across, then down): the centre and
// six pairs of bilinear taps, each tap of a pair weighing two neighbouring texels
// (render/GlowLogic.h, glowBlur).

uniform sampler2D Source;
uniform vec2 Step;         // one texel of Source along the blur: (1 / width, 0) or (0, 1 / height)
uniform float Centre;      // the centre tap's weight
uniform vec4 Weights;      // the weight of each tap of pairs 1..4
uniform vec2 FarWeights;   // of pairs 5 and 6
uniform vec4 Offsets;      // the distance of pairs 1..4 from the centre, in texels
uniform vec2 FarOffsets;   // of pairs 5 and 6

varying vec2 uv;

vec3 pair(float offset) {
    return texture2D(Source, uv - offset * Step).rgb + texture2D(Source, uv + offset * Step).rgb;
}

void main() {
    vec3 c = Centre * texture2D(Source, uv).rgb;
    c += Weights.x * pair(Offsets.x) + Weights.y * pair(Offsets.y) +
         Weights.z * pair(Offsets.z) + Weights.w * pair(Offsets.w);
    c += FarWeights.x * pair(FarOffsets.x) + FarWeights.y * pair(FarOffsets.y);
    gl_FragColor = vec4(c, 1.0);
}
