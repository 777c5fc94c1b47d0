// Pond face: the OhFactor window and the intensity's random breathing.
#include <gtest/gtest.h>

#include "scn/PondSingLogic.h"

TEST(PondSing, OhFactorShowsOnlyStrictlyInsideTheFaceInterval) {
    const struct {
        double t;
        bool inside;
    } cases[] = {{50000.0, false}, {75499.9, false}, {75500.0, false}, {75500.1, true},
                 {90000.0, true},  {99999.9, true},  {100000.0, false}, {104000.0, false}};
    for (const auto& c : cases) EXPECT_EQ(scn::faceOhFactor(c.t, 2.f), c.inside ? 2.f : 1.f) << c.t;
}

TEST(PondSing, IntensityJumpsAtRandomAndSinksBack) {
    core::Rand15 random;
    float oh = 1.f;
    int jumps = 0, frames = 0;
    double t = 0.0;
    for (; frames < 3000; ++frames, t += 20.0) {
        const float before = oh;
        scn::stepOhFactor(t, t + 20.0, oh, random);
        ASSERT_GE(oh, 1.f);
        ASSERT_LE(oh, 2.1f + 1e-5f);
        if (oh > before + 0.05f) {
            ++jumps;
            EXPECT_GE(oh, 1.9f - 1e-5f);
        }
    }
    // After a jump the value needs about five 20 ms frames to sink below 1.5, then each frame jumps
    // with a chance of 0.35: about one jump in eight frames on average.
    EXPECT_GT(jumps, frames / 12);
    EXPECT_LT(jumps, frames / 6);

    // Sinking: 0.005 per ms, never below 1; no draw while at or above 1.5.
    core::Rand15 untouched, reference;
    float high = 2.f;
    scn::stepOhFactor(0.0, 40.0, high, untouched);
    EXPECT_NEAR(high, 1.8f, 1e-5);
    EXPECT_EQ(untouched.next(), reference.next());
    float low = 1.2f;
    core::Rand15 r2;
    scn::stepOhFactor(0.0, 1000.0, low, r2);
    EXPECT_TRUE(low == 1.f || low >= 1.9f);
}
