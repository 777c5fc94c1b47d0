// GlowLogic: the glow's arithmetic without GL: the size it is drawn at, the soft threshold's
// response, and the separable blur's bilinear taps (render/FrameGlow.cpp and its shaders use
// them).
#pragma once

namespace render {

// The glow's side for a side of the frame (pixels): a quarter, rounded up so that it covers the
// whole frame; at least 1.
int glowSide(int frameSide);

// The share of a pixel of brightness b (its largest channel, 0..1) that the bright pass keeps:
// 0 up to threshold - knee, rising with the square through the knee, (b - threshold) / b from
// threshold + knee on; continuous, and continuously rising in b x share. data/glow-bright.frag
// computes the same.
float glowKept(float brightness, float threshold, float knee);

// One direction of the blur: a Gaussian over the glow's texels read in 13 bilinear taps, the
// centre and six pairs at +-offsets, each tap of a pair weighing two neighbouring texels: the
// 13 taps weigh every texel within 12 of the centre.
struct GlowBlur {
    static constexpr int kPairs = 6;
    static constexpr float kReach = 2.f * kPairs;  // the farthest texel weighed
    int rounds = 0;                  // how many times the picture is blurred across then down
    float centre = 1.f;              // the centre tap's weight
    float weights[kPairs] = {};      // each tap of a pair
    float offsets[kPairs] = {};      // a pair's distance from the centre (texels)
};

// The blur whose three deviations reach radius texels (0 or less: none, no round): a Gaussian
// reaching radius over every texel when radius is within kReach; beyond, one of a smaller
// deviation applied over as many rounds as it takes to reach radius (deviations add up as
// squares). The weights sum to 1 (centre + 2 x each pair's).
GlowBlur glowBlur(float radiusTexels);

}  // namespace render
