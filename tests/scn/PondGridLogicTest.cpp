// Pond water grids: corner order, tile order, extent and the light-map texture coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scn/PondGridLogic.h"
#include "scn/PondLook.h"

namespace {

using scn::PondGridCorner;

// Tile corners lie flat at y = 0. s0 and t0 run from 0 to 1 across one tile, while s1 and t1 are
// the world position divided by 10 for the light map.
void expectCorner(const PondGridCorner& c, float x, float z, float s0, float t0) {
    EXPECT_FLOAT_EQ(c.x, x);
    EXPECT_FLOAT_EQ(c.y, 0.f);
    EXPECT_FLOAT_EQ(c.z, z);
    EXPECT_FLOAT_EQ(c.s0, s0);
    EXPECT_FLOAT_EQ(c.t0, t0);
    EXPECT_FLOAT_EQ(c.s1, x / 10.f);
    EXPECT_FLOAT_EQ(c.t1, z / 10.f);
}

}  // namespace

// There are 40 tiles per side from the origin, so 80 × 80 tiles with 4 corners each. The last tile
// has index x = 39 and z = -40; at a 0.2 tile size its origin is at 39 × 0.2 = 7.8 and -40 × 0.2 =
// -8.
TEST(PondGrid, FineGridStartsAtTheOriginTileAndEndsWithTile39Minus40) {
    const auto g = scn::pondGridCorners(scn::kFineGridHalfCount, scn::kFineGridTile);
    ASSERT_EQ(g.size(), 80u * 80u * 4u);
    expectCorner(g[0], 0.f, 0.f, 0.f, 0.f);
    expectCorner(g[1], 0.f, 0.2f, 0.f, 1.f);
    expectCorner(g[2], 0.2f, 0.2f, 1.f, 1.f);
    expectCorner(g[3], 0.2f, 0.f, 1.f, 0.f);
    // Tiles 2..4 of the first row: (-1, 0), (-1, -1), (0, -1).
    EXPECT_FLOAT_EQ(g[4].x, -0.2f);
    EXPECT_FLOAT_EQ(g[4].z, 0.f);
    EXPECT_FLOAT_EQ(g[8].x, -0.2f);
    EXPECT_FLOAT_EQ(g[8].z, -0.2f);
    EXPECT_FLOAT_EQ(g[12].x, 0.f);
    EXPECT_FLOAT_EQ(g[12].z, -0.2f);
    const size_t last = g.size() - 4;
    expectCorner(g[last], 7.8f, -8.f, 0.f, 0.f);
    expectCorner(g[last + 1], 7.8f, -7.8f, 0.f, 1.f);
    expectCorner(g[last + 2], 8.f, -7.8f, 1.f, 1.f);
    expectCorner(g[last + 3], 8.f, -8.f, 1.f, 0.f);
}

// The reach is half × tile: 40 × 0.2 = 8. The case {1, 1, 1} is the smallest grid, 2 × 2 tiles
// spanning -1..1.
TEST(PondGrid, GridsCoverTheirSquareWithEveryTileOnce) {
    const struct {
        int half;
        float tile;
        float reach;
    } cases[] = {{scn::kFineGridHalfCount, scn::kFineGridTile, 8.f},
                 {scn::kCoarseGridHalfCount, scn::kCoarseGridTile, 15.f},
                 {1, 1.f, 1.f}};
    for (const auto& c : cases) {
        const auto g = scn::pondGridCorners(c.half, c.tile);
        float lo = 0.f, hi = 0.f;
        std::vector<std::pair<long, long>> origins;
        for (size_t i = 0; i < g.size(); ++i) {
            lo = std::min({lo, g[i].x, g[i].z});
            hi = std::max({hi, g[i].x, g[i].z});
            // Every fourth corner is a tile's first corner, its origin. Rounding the origin
            // divided by the tile size turns it into integer tile coordinates, so duplicates can
            // be found without float equality.
            if (i % 4 == 0)
                origins.emplace_back(std::lround(g[i].x / c.tile), std::lround(g[i].z / c.tile));
        }
        EXPECT_NEAR(lo, -c.reach, 1e-4) << c.half;
        EXPECT_NEAR(hi, c.reach, 1e-4) << c.half;
        std::sort(origins.begin(), origins.end());
        // With no duplicates and a count of (2·half)², every tile of the square appears exactly
        // once.
        EXPECT_EQ(std::unique(origins.begin(), origins.end()), origins.end()) << c.half;
        EXPECT_EQ(origins.size(), static_cast<size_t>(4 * c.half * c.half)) << c.half;
    }
    // A half count of 0 gives no tiles.
    EXPECT_TRUE(scn::pondGridCorners(0, 0.5f).empty());
}

// Blocks per side are the tile count divided by the block size, rounded up. For example, 80 / 8 =
// 10 gives 100 blocks, 60 / 7 rounds up to 9 giving 81, and 4 / 10 rounds up to 1.
TEST(PondGrid, BlocksHoldEveryTileOnceWithinTheirExtentNearestFirst) {
    const struct {
        int half;
        float tile;
        int blockTiles;
        size_t blocks;
    } grids[] = {{40, 0.2f, 8, 100}, {30, 0.5f, 7, 81}, {2, 1.f, 10, 1}};
    for (const auto& g : grids) {
        const auto blocks = scn::pondGridBlocks(g.half, g.tile, g.blockTiles);
        ASSERT_EQ(blocks.size(), g.blocks) << "half " << g.half;
        size_t corners = 0;
        float lastDistance = 0.f;
        for (const auto& b : blocks) {
            ASSERT_EQ(b.corners.size() % 4, 0u);
            corners += b.corners.size();
            for (const auto& c : b.corners) {
                EXPECT_GE(c.x, b.x0 - 1e-4f);
                EXPECT_LE(c.x, b.x1 + 1e-4f);
                EXPECT_GE(c.z, b.z0 - 1e-4f);
                EXPECT_LE(c.z, b.z1 + 1e-4f);
            }
            // This is twice the distance from the origin to the block's centre. Comparing the
            // doubled values keeps the same order, so the blocks must not get nearer as the list
            // goes on.
            const float d = std::hypot(b.x0 + b.x1, b.z0 + b.z1);
            EXPECT_GE(d, lastDistance - 1e-4f);
            lastDistance = d;
        }
        // Together with the extent checks above, an equal corner total means the blocks share out
        // the grid's tiles without losing any.
        EXPECT_EQ(corners, scn::pondGridCorners(g.half, g.tile).size()) << "half " << g.half;
    }
    // A block size of 0, like a half count of 0, yields no blocks.
    EXPECT_TRUE(scn::pondGridBlocks(0, 0.2f, 8).empty());
    EXPECT_TRUE(scn::pondGridBlocks(40, 0.2f, 0).empty());
}

TEST(PondGrid, CoarseBlockHiddenOnlyDeepUnderTheFineWaterSeenFromAbove) {
    // The reach comes from the default look's swell. The last check shows that a far larger swell
    // stops the block from being hidden.
    const float kReach = scn::swellReach(scn::WaterLook().swell);
    scn::PondGridBlock block;
    block.x0 = -1.f, block.x1 = 1.f, block.z0 = -1.f, block.z1 = 1.f;
    // Eye positions: high looks down from y = 3, grazing sits just above the water at y = 0.08,
    // and below is under it at y = -1.
    const float high[3] = {0.f, 3.f, 6.f};
    const float grazing[3] = {0.f, 0.08f, 6.f};
    // Fine grid: half-edge 8 about the origin at height 0; coarse water at -0.05.
    EXPECT_TRUE(scn::coarseBlockHidden(block, -0.05f, 0.f, 0.f, 0.f, 8.f, high, kReach));
    EXPECT_FALSE(scn::coarseBlockHidden(block, -0.05f, 0.f, 0.f, 0.f, 8.f, grazing, kReach));
    EXPECT_FALSE(scn::coarseBlockHidden(block, -0.05f, 6.9f, 0.f, 0.f, 8.f, high, kReach));  // near the edge
    EXPECT_FALSE(scn::coarseBlockHidden(block, -0.05f, 20.f, 0.f, 0.f, 8.f, high, kReach));  // not under it
    EXPECT_FALSE(scn::coarseBlockHidden(block, -0.05f, 0.f, -0.1f, 0.f, 8.f, high, kReach)); // fine lower
    const float below[3] = {0.f, -1.f, 6.f};
    // From under the water the coarse block is never hidden.
    EXPECT_FALSE(scn::coarseBlockHidden(block, -0.05f, 0.f, 0.f, 0.f, 8.f, below, kReach));
    // A look with a far higher swell opens the gap between the waters: the block may show.
    EXPECT_FALSE(scn::coarseBlockHidden(block, -0.05f, 0.f, 0.f, 0.f, 8.f, high, scn::swellReach(40.f)));
}
