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

// The two grids of the pond: fine (80 x 80 tiles of 0.2) and coarse (60 x 60 tiles of 0.5).
constexpr int kFineGridHalfCount = 40;
constexpr float kFineGridTile = 0.2f;
constexpr int kCoarseGridHalfCount = 30;
constexpr float kCoarseGridTile = 0.5f;

}  // namespace scn
