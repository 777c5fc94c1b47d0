// Pond jetty: the posts stand exactly where the obstacle map keeps the dancers away.
#include <gtest/gtest.h>

#include "cde/NimbrelObstacleMap.h"
#include "scn/PondJettyLogic.h"

TEST(PondJetty, PostPlanksMatchTheObstacleMap) {
    cde::NimbrelObstacleMap map;
    int post = 0;
    // Each plank with posts takes the next two obstacles, the one at z = 1.1 first, then its
    // mirror at -1.1.
    for (int k = 0; k < scn::kPlankCount; ++k) {
        if (!scn::plankHasPosts(k)) continue;
        // Both reads below use index post + 1, so this stops the test before reading past the map.
        ASSERT_LT(post + 1, map.count());
        const float x = k * scn::kPlankSpacing;
        EXPECT_FLOAT_EQ(map.at(post).centre.x, x) << k;
        EXPECT_FLOAT_EQ(map.at(post).centre.z, 1.1f) << k;
        EXPECT_FLOAT_EQ(map.at(post + 1).centre.x, x) << k;
        EXPECT_FLOAT_EQ(map.at(post + 1).centre.z, -1.1f) << k;
        post += 2;
    }
    // Every obstacle is used: seven post planks give 14.
    EXPECT_EQ(post, map.count());
    EXPECT_EQ(post, 14);
}

TEST(PondJetty, EachPlankReadsItsOwnTenTableEntries) {
    float table[510];
    // Each entry differs by its place in the plank (i % 10) and by its plank (i / 10): entry 496
    // is 0.6 - 0.3 + 0.049 = 0.349.
    for (int i = 0; i < 510; ++i) table[i] = (i % 10) * 0.1f - 0.3f + (i / 10) * 0.001f;
    const scn::PlankGrain a = scn::plankGrain(0, table);
    const scn::PlankGrain b = scn::plankGrain(49, table);
    EXPECT_FLOAT_EQ(a.axy[0], table[0]);
    EXPECT_FLOAT_EQ(b.axy[0], table[490]);
    EXPECT_FLOAT_EQ(b.turnDegrees, table[496] * 2.f);
}
