// The glow disc on the water: round, so its footprint reaches its radius in every direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scn/PondDiscLogic.h"

namespace {

// How far a fan from the centre through the rim reaches along the unit direction (dx, dz).
float reach(const std::vector<scn::DiscPoint>& rim, float dx, float dz) {
    float best = 0.f;
    for (const scn::DiscPoint& p : rim) best = std::max(best, p.x * dx + p.z * dz);
    return best;
}

}  // namespace

TEST(PondDisc, FootprintReachesItsRadiusOnTheAxesAndTheDiagonals) {
    const float d = std::sqrt(0.5f);
    const float directions[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {d, d}, {-d, d}, {-d, -d}, {d, -d}};
    for (int segments : {8, 16, 32}) {
        const std::vector<scn::DiscPoint> rim = scn::waterDiscRim(segments);
        ASSERT_EQ(rim.size(), static_cast<size_t>(segments));
        for (const auto& dir : directions)
            EXPECT_NEAR(reach(rim, dir[0], dir[1]), 1.f, 1e-5f)
                << segments << " segments along (" << dir[0] << ", " << dir[1] << ")";
        // Round: every rim point on the unit circle, and between them the fan stays within
        // cos(pi / segments) of it in any direction.
        for (const scn::DiscPoint& p : rim) EXPECT_NEAR(std::hypot(p.x, p.z), 1.f, 1e-5f);
        for (int k = 0; k < 360; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 180.f;
            EXPECT_GE(reach(rim, std::cos(a), std::sin(a)), std::cos(3.14159265f / segments) - 1e-5f);
        }
    }
}

TEST(PondDisc, TooFewSegmentsAreRoundedUpToKeepTheDiagonals) {
    EXPECT_EQ(scn::waterDiscRim(3).size(), 8u);
    EXPECT_EQ(scn::waterDiscRim(20).size(), 24u);
}
