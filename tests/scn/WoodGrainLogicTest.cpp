// Wood grain: each piece reads its own ten table entries.
#include <gtest/gtest.h>

#include "scn/WoodGrainLogic.h"

TEST(WoodGrain, EachPieceReadsItsOwnTenTableEntries) {
    float table[510];
    for (int i = 0; i < 510; ++i) table[i] = (i % 10) * 0.1f - 0.3f + (i / 10) * 0.001f;
    const scn::WoodGrain a = scn::woodGrain(0, table);
    const scn::WoodGrain b = scn::woodGrain(49, table);
    EXPECT_FLOAT_EQ(a.axy[0], table[0]);
    EXPECT_FLOAT_EQ(a.fzz[1], table[5] * 30.f + 50.f);
    EXPECT_FLOAT_EQ(b.axy[0], table[490]);
    EXPECT_FLOAT_EQ(b.pzz[0], table[492] * 10.f);
    EXPECT_FLOAT_EQ(b.turnDegrees, table[496] * 2.f);
}
