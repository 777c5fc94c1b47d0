// The glow's arithmetic: the quarter size for any frame, the soft threshold's knee, the blur's
// taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/GlowLogic.h"

TEST(GlowLogic, AQuarterOfTheFrameRoundedUpCoversItWhole) {
    const struct {
        int frame, glow;
    } cases[] = {{1024, 256}, {1023, 256}, {1025, 257}, {768, 192}, {640, 160}, {481, 121},
                 {5, 2},      {4, 1},      {3, 1},      {1, 1},     {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(render::glowSide(c.frame), c.glow) << c.frame;
    for (int frame = 1; frame < 3000; ++frame) {
        const int side = render::glowSide(frame);
        EXPECT_GE(4 * side, frame);
        EXPECT_LT(4 * (side - 1), frame);
    }
}

// What a pixel of brightness b gives to the glow (b times the share kept).
float given(float b, float threshold, float knee) {
    return b * render::glowKept(b, threshold, knee);
}

TEST(GlowLogic, TheThresholdRisesThroughItsKneeWithoutAStep) {
    const struct {
        float threshold, knee;
    } looks[] = {{0.6f, 0.2f}, {0.5f, 0.5f}, {0.8f, 0.05f}, {0.3f, 0.1f}};
    for (const auto& l : looks) {
        SCOPED_TRACE(testing::Message() << "threshold " << l.threshold << " knee " << l.knee);
        // Nothing below the knee; beyond it, what lies above the threshold.
        EXPECT_EQ(given(std::max(0.f, l.threshold - l.knee - 0.01f), l.threshold, l.knee), 0.f);
        EXPECT_EQ(given(0.f, l.threshold, l.knee), 0.f);
        for (float b : {l.threshold + l.knee + 0.01f, 1.f})
            EXPECT_NEAR(given(b, l.threshold, l.knee), b - l.threshold, 1e-4f);
        // Inside the knee, less than the hard cut would give above the threshold and more below.
        EXPECT_GT(given(l.threshold, l.threshold, l.knee), 0.f);
        EXPECT_GT(given(l.threshold + 0.5f * l.knee, l.threshold, l.knee), 0.5f * l.knee);
        // Continuous at both ends of the knee, and never falling as b rises.
        for (float edge : {l.threshold - l.knee, l.threshold + l.knee})
            EXPECT_NEAR(given(edge + 1e-4f, l.threshold, l.knee),
                        given(edge - 1e-4f, l.threshold, l.knee), 1e-3f);
        float last = 0.f;
        for (int k = 0; k <= 1000; ++k) {
            const float now = given(k / 1000.f, l.threshold, l.knee);
            EXPECT_GE(now, last - 1e-6f) << k / 1000.f;
            EXPECT_LE(now - last, 2e-3f) << "a step at " << k / 1000.f;
            last = now;
        }
    }
    // No knee: a hard cut, still a number everywhere.
    EXPECT_EQ(given(0.59f, 0.6f, 0.f), 0.f);
    EXPECT_NEAR(given(0.9f, 0.6f, 0.f), 0.3f, 1e-5f);
}

// The blur applied to a row holding one lit texel, each of its rounds reading with linear
// filtering between texels as the shader's taps do: the response around it (reach each way).
std::vector<double> impulseResponse(const render::GlowBlur& blur, int reach) {
    const int n = 2 * reach + 1;
    std::vector<double> row(n, 0.0);
    row[reach] = 1.0;
    for (int round = 0; round < blur.rounds; ++round) {
        auto texel = [&](double x) {  // clamped to the row's ends, as the texture is
            const double c = std::clamp(x, 0.0, n - 1.0);
            const int i = std::min(static_cast<int>(c), n - 2);
            return (1.0 - (c - i)) * row[i] + (c - i) * row[i + 1];
        };
        std::vector<double> out(n);
        for (int i = 0; i < n; ++i) {
            double v = blur.centre * row[i];
            for (int p = 0; p < render::GlowBlur::kPairs; ++p)
                v += blur.weights[p] * (texel(i - blur.offsets[p]) + texel(i + blur.offsets[p]));
            out[i] = v;
        }
        row = out;
    }
    return row;
}

TEST(GlowLogic, TheBlurIsANormalisedSymmetricGaussianOfTheRadiusAsked) {
    const struct {
        float radius;
        int rounds;
    } cases[] = {{0.5f, 1}, {2.f, 1}, {4.8f, 1}, {11.5f, 1}, {12.f, 1}, {14.4f, 2}, {19.2f, 3},
                 {24.f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " texels");
        const render::GlowBlur blur = render::glowBlur(c.radius);
        EXPECT_EQ(blur.rounds, c.rounds);
        float sum = blur.centre;
        for (float w : blur.weights) sum += 2.f * w;
        EXPECT_NEAR(sum, 1.f, 1e-5f);
        EXPECT_GT(blur.centre, 0.f);
        for (int p = 0; p < render::GlowBlur::kPairs; ++p) {
            // Each pair's tap lies between its two texels, 2p + 1 and 2p + 2.
            EXPECT_GE(blur.weights[p], 0.f);
            EXPECT_GE(blur.offsets[p], 2.f * p + 1.f);
            EXPECT_LE(blur.offsets[p], 2.f * p + 2.f);
            if (p > 0) {
                EXPECT_LE(blur.weights[p], blur.weights[p - 1]);
            }
        }

        // One lit texel spreads evenly both ways, falling off with distance, all of it kept,
        // over the deviation asked: a third of the radius.
        const int reach = static_cast<int>(render::GlowBlur::kReach) * c.rounds + 2;
        const std::vector<double> r = impulseResponse(blur, reach);
        double total = 0.0, variance = 0.0;
        for (int d = 0; d <= reach; ++d) {
            EXPECT_NEAR(r[reach + d], r[reach - d], 1e-6) << d;
            if (d > 0) {
                EXPECT_LE(r[reach + d], r[reach + d - 1] + 1e-9) << d;
            }
            total += d == 0 ? r[reach] : 2.0 * r[reach + d];
            variance += 2.0 * r[reach + d] * d * d;
        }
        EXPECT_NEAR(total, 1.0, 1e-5);
        const double sigma = c.radius / 3.0;
        // (A Gaussian narrower than a texel samples to the lit texel alone.)
        if (sigma > 0.5) {
            EXPECT_NEAR(std::sqrt(variance), sigma, 0.03 * sigma);
        }
        if (c.rounds == 1) {
            // Within the taps' reach, exactly the Gaussian over the texels.
            double norm = 0.0;
            const int n = static_cast<int>(render::GlowBlur::kReach);
            for (int d = -n; d <= n; ++d) norm += std::exp(-0.5 * d * d / (sigma * sigma));
            for (int d = 0; d <= n; ++d) {
                EXPECT_NEAR(r[reach + d], std::exp(-0.5 * d * d / (sigma * sigma)) / norm, 1e-5)
                    << d;
            }
        }
    }
    // No radius: no round, the picture as it is.
    const render::GlowBlur none = render::glowBlur(0.f);
    EXPECT_EQ(none.rounds, 0);
    EXPECT_EQ(none.centre, 1.f);
    for (float w : none.weights) EXPECT_EQ(w, 0.f);
}
