// Pond water grids: corner generation for the tile grids compiled into display lists.
#include "scn/PondGridLogic.h"

#include <cstddef>

namespace scn {

namespace {

void addTile(std::vector<PondGridCorner>& out, int a, int b, float tile) {
    const float q = tile / 10.f;  // texture unit 1: corners at multiples of tile / 10
    const float x0 = a * tile, z0 = b * tile;
    const float x1 = x0 + tile, z1 = z0 + tile;
    out.push_back({x0, 0.f, z0, 0.f, 0.f, a * q, b * q});
    out.push_back({x0, 0.f, z1, 0.f, 1.f, a * q, (b + 1) * q});
    out.push_back({x1, 0.f, z1, 1.f, 1.f, (a + 1) * q, (b + 1) * q});
    out.push_back({x1, 0.f, z0, 1.f, 0.f, (a + 1) * q, b * q});
}

}  // namespace

std::vector<PondGridCorner> pondGridCorners(int halfCount, float tile) {
    std::vector<PondGridCorner> out;
    if (halfCount <= 0) return out;
    out.reserve(static_cast<std::size_t>(halfCount) * halfCount * 16);
    for (int i = 0; i < halfCount; ++i) {
        for (int j = 0; j < halfCount; ++j) {
            addTile(out, j, i, tile);
            addTile(out, -1 - j, i, tile);
            addTile(out, -1 - j, -1 - i, tile);
            addTile(out, j, -1 - i, tile);
        }
    }
    return out;
}

}  // namespace scn
