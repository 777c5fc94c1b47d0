// GlowLogic: quarter sizes, the soft threshold and the blur's taps, in plain arithmetic.
#include "render/GlowLogic.h"

#include <algorithm>
#include <cmath>

namespace render {

// Adding 3 before dividing rounds up, so 1023 and 1024 both give 256 and 1025 gives 257; a side of
// 0 or less would give 0 or less and is raised to 1.
int glowSide(int frameSide) { return std::max(1, (frameSide + 3) / 4); }

float glowKept(float brightness, float threshold, float knee) {
    // Brightness is floored at 1e-5 so that the final division by b stays finite for a black
    // pixel.
    const float b = std::max(brightness, 1e-5f);
    float soft = std::clamp(b - threshold + knee, 0.f, 2.f * knee);
    // The +1e-5 keeps the division finite when knee is 0. With threshold 0.8 and knee 0.1: b = 0.8
    // gives soft 0.1² / 0.4 = 0.025, a share of 0.03125; b = 0.9 gives 0.04 / 0.4 = 0.1, equal to
    // b - threshold, so the curves meet.
    soft = soft * soft / (4.f * knee + 1e-5f);
    return std::max(soft, b - threshold) / b;
}

GlowBlur glowBlur(float radiusTexels) {
    GlowBlur blur;
    // Written as a negated test so that a NaN radius also yields no blur.
    if (!(radiusTexels > 0.f)) return blur;
    const float ratio = radiusTexels / GlowBlur::kReach;
    // Deviations add as squares, so radius 24 (ratio 2) takes 4 rounds and radius 12 takes 1; the
    // 1e-4 stops float error on an exact square from adding a round.
    blur.rounds = std::max(1, static_cast<int>(std::ceil(ratio * ratio - 1e-4f)));
    // Each round's sigma times sqrt(rounds) gives one third of the radius: radius 24 over 4 rounds
    // gives sigma 4.
    const float sigma = radiusTexels / 3.f / std::sqrt(static_cast<float>(blur.rounds));
    constexpr int kTexels = 2 * GlowBlur::kPairs;
    float w[kTexels + 1];
    float sum = 0.f;
    for (int k = 0; k <= kTexels; ++k) {
        const float x = static_cast<float>(k) / sigma;
        w[k] = std::exp(-0.5f * x * x);
        // Every texel but the centre occurs on both sides, so it counts twice toward the
        // normalising sum.
        sum += k == 0 ? w[k] : 2.f * w[k];
    }
    blur.centre = w[0] / sum;
    for (int p = 0; p < GlowBlur::kPairs; ++p) {
        // Texels 2p + 1 and 2p + 2 read as one bilinear tap between them.
        const float a = w[2 * p + 1] / sum, b = w[2 * p + 2] / sum;
        blur.weights[p] = a + b;
        // The weighted position places one bilinear read so that it returns a·texel(2p+1) +
        // b·texel(2p+2); if both weights underflow to 0, the position is unused and 2p+1 stands
        // in.
        blur.offsets[p] = a + b > 0.f ? ((2 * p + 1) * a + (2 * p + 2) * b) / (a + b)
                                      : static_cast<float>(2 * p + 1);
    }
    return blur;
}

}  // namespace render
