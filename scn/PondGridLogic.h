// Pond water grids without GL: the tile corners of a square grid in the plane y = 0.
#pragma once
#include <vector>

namespace scn {

// One corner of a tile: position in scene units, texture unit 0 (whole texture per tile) and
// texture unit 1 (x / 10, z / 10).
struct PondGridCorner {
    float x, y, z;
    float s0, t0;
    float s1, t1;
};

// Corners of a grid of 2 halfCount x 2 halfCount tiles of edge tile, covering -halfCount tile to
// halfCount tile in x and z: four corners per tile, tiles in emission order (row i, column j:
// (j, i), (-1 - j, i), (-1 - j, -1 - i), (j, -1 - i)), each tile (a, b) going (a, b), (a, b + 1),
// (a + 1, b + 1), (a + 1, b) in tile units.
std::vector<PondGridCorner> pondGridCorners(int halfCount, float tile);

// A square block of a grid's tiles: their corners in pondGridCorners order and the block's extent
// in x and z (grid-local scene units).
struct PondGridBlock {
    std::vector<PondGridCorner> corners;
    float x0 = 0.f, z0 = 0.f, x1 = 0.f, z1 = 0.f;
};
// The tiles of pondGridCorners(halfCount, tile) in blocks of blockTiles x blockTiles tiles (the
// last ones in a row or column smaller), the blocks nearest the grid's centre first; every tile
// is in exactly one block. None for halfCount or blockTiles below 1.
std::vector<PondGridBlock> pondGridBlocks(int halfCount, float tile, int blockTiles);

// True when the eye at (eye[0], eye[1], eye[2]) sees the fine water wherever it looks at a coarse
// block (world x0..x1, z0..z1, its water at height coarseY): the block lies under the fine grid
// (a square of half-edge fineHalf about fineX, fineZ, water at fineY, higher than coarseY) so far
// inside it that no line of sight reaches it through the gap between the two surfaces. The swell
// lifts or sinks either water by up to reach (scn::swellReach of the look's swell).
bool coarseBlockHidden(const PondGridBlock& block, float coarseY, float fineX, float fineY,
                       float fineZ, float fineHalf, const float eye[3], float reach);

// The two grids of the pond: fine (80 x 80 tiles of 0.2) and coarse (60 x 60 tiles of 0.5).
constexpr int kFineGridHalfCount = 40;
constexpr float kFineGridTile = 0.2f;
constexpr int kCoarseGridHalfCount = 30;
constexpr float kCoarseGridTile = 0.5f;
// Edge of a grid block in tiles (fine 1.6, coarse 2 scene units): blocks outside the view, or
// deep under the fine water, are not drawn.
constexpr int kFineGridBlockTiles = 8;
constexpr int kCoarseGridBlockTiles = 4;

}  // namespace scn
