// Wood grain: each plank of the jetty is a board of its own, and every grain the random table can
// give stays within what woodgrain.frag draws well (rings that wander, frequencies above zero, a
// turn of a few degrees).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "scn/WoodGrainLogic.h"

TEST(WoodGrain, EveryPlankOfTheJettyIsABoardOfItsOwn) {
    float table[510];
    for (int i = 0; i < 510; ++i) table[i] = static_cast<float>((i * 37) % 101) / 50.f - 1.f;
    std::set<std::pair<float, float>> seen;
    for (int k = 0; k < 50; ++k) {
        const scn::WoodGrain g = scn::woodGrain(k, table);
        EXPECT_TRUE(seen.insert({g.axy[0], g.fzz[1]}).second) << "plank " << k << " repeats one";
    }
    // A piece reads its own entries only: changing the next piece's leaves it as it was.
    const scn::WoodGrain before = scn::woodGrain(3, table);
    for (int i = 40; i < 50; ++i) table[i] = 0.f;
    const scn::WoodGrain after = scn::woodGrain(3, table);
    EXPECT_EQ(before.axy[0], after.axy[0]);
    EXPECT_EQ(before.turnDegrees, after.turnDegrees);
}

TEST(WoodGrain, AnyTableGivesGrainWithinTheShadersRange) {
    for (float r : {-1.f, -0.5f, 0.f, 0.5f, 1.f}) {
        float table[10];
        for (float& v : table) v = r;
        const scn::WoodGrain g = scn::woodGrain(0, table);
        EXPECT_GT(g.fzz[0], 0.f) << r;   // ring frequencies stay positive
        EXPECT_GT(g.fzz[1], 0.f) << r;
        EXPECT_LE(std::abs(g.turnDegrees), 2.f) << r;  // a plank turns a little at most
        EXPECT_LE(std::abs(g.axy[0]), 1.f) << r;
        EXPECT_LE(std::abs(g.pzz[0]), 10.f) << r;
    }
}
