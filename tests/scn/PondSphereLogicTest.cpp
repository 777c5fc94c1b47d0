// The glowing spheres' detail by size on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scn/PondSphereLogic.h"

namespace {

using scn::projectedRadius;
using scn::sphereDetail;
using scn::SphereDetail;

TEST(PondSphereLogic, ProjectedRadiusInPixels) {
    // r / depth * cot(fov / 2) * half the height.
    EXPECT_FLOAT_EQ(projectedRadius(1.f, -10.f, 2.f, 768), 76.8f);
    EXPECT_FLOAT_EQ(projectedRadius(0.2f, -4.f, 1.f, 480), 12.f);
    // Reaching the eye or behind it: as large as can be.
    EXPECT_TRUE(std::isinf(projectedRadius(1.f, -0.5f, 2.f, 768)));
    EXPECT_TRUE(std::isinf(projectedRadius(1.f, 5.f, 2.f, 768)));
}

TEST(PondSphereLogic, DetailFollowsTheSizeOnScreen) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float pixels;
        int slices, stacks;      // asked
        int wantSlices, wantStacks;
    } cases[] = {
        {0.5f, 30, 15, 8, 4},     // a speck: the least detail
        {-3.f, 30, 15, 8, 4},     // nonsense size: the least detail, not a crash
        {16.f, 30, 15, 16, 8},    // pi * 4 = 12.6 slices needed, in steps of 4
        {25.f, 60, 40, 16, 11},   // stacks in proportion to the asked shape
        {100.f, 30, 15, 30, 15},  // needs 32: never more than asked
        {inf, 60, 40, 60, 40},    // reaching the eye
        {nan, 15, 5, 15, 5},
        {1.f, 15, 5, 8, 4},       // stacks never below 4
    };
    for (const Case& c : cases) {
        const SphereDetail d = sphereDetail(c.pixels, c.slices, c.stacks);
        EXPECT_EQ(d.slices, c.wantSlices) << c.pixels;
        EXPECT_EQ(d.stacks, c.wantStacks) << c.pixels;
    }
}

TEST(PondSphereLogic, LoweredDetailKeepsTheOutlineWithinHalfAPixel) {
    const double pi = 3.14159265358979;
    for (float pixels = 0.25f; pixels < 400.f; pixels *= 1.1f) {
        const SphereDetail d = sphereDetail(pixels, 60, 40);
        if (d.slices == 60) continue;  // as asked
        EXPECT_LE(pixels * (1.0 - std::cos(pi / d.slices)), 0.5) << pixels;
        EXPECT_LT(d.slices, 60);
        EXPECT_LE(d.stacks, 40);
    }
}

}  // namespace
