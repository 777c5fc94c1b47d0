// Pond water grids: corner generation for the tile grids compiled into display lists.
#include "scn/PondGridLogic.h"

#include <algorithm>
#include <cmath>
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

std::vector<PondGridBlock> pondGridBlocks(int halfCount, float tile, int blockTiles) {
    std::vector<PondGridBlock> blocks;
    if (halfCount <= 0 || blockTiles <= 0) return blocks;
    const int perSide = (2 * halfCount + blockTiles - 1) / blockTiles;
    blocks.resize(static_cast<std::size_t>(perSide) * perSide);
    for (int bz = 0; bz < perSide; ++bz)
        for (int bx = 0; bx < perSide; ++bx) {
            PondGridBlock& b = blocks[static_cast<std::size_t>(bz) * perSide + bx];
            b.x0 = (-halfCount + bx * blockTiles) * tile;
            b.x1 = std::min(-halfCount + (bx + 1) * blockTiles, halfCount) * tile;
            b.z0 = (-halfCount + bz * blockTiles) * tile;
            b.z1 = std::min(-halfCount + (bz + 1) * blockTiles, halfCount) * tile;
        }
    const std::vector<PondGridCorner> corners = pondGridCorners(halfCount, tile);
    for (std::size_t i = 0; i + 4 <= corners.size(); i += 4) {
        const int a = static_cast<int>(std::lround(corners[i].x / tile)) + halfCount;
        const int c = static_cast<int>(std::lround(corners[i].z / tile)) + halfCount;
        PondGridBlock& b =
            blocks[static_cast<std::size_t>(c / blockTiles) * perSide + a / blockTiles];
        b.corners.insert(b.corners.end(), corners.begin() + i, corners.begin() + i + 4);
    }
    std::stable_sort(blocks.begin(), blocks.end(), [](const PondGridBlock& p, const PondGridBlock& q) {
        const float pc = std::hypot(p.x0 + p.x1, p.z0 + p.z1);
        const float qc = std::hypot(q.x0 + q.x1, q.z0 + q.z1);
        return pc < qc;
    });
    return blocks;
}

bool coarseBlockHidden(const PondGridBlock& block, float coarseY, float fineX, float fineY,
                       float fineZ, float fineHalf, const float eye[3], float reach) {
    // At every point the fine water lies above the coarse (same swell, 0.05 apart, less the
    // error of the straight edges). A line of sight from a coarse point P up to the eye passes
    // through the fine water within a horizontal distance of P no larger than
    //   (highest fine - lowest coarse) x (distance to the eye) / (eye height - highest coarse);
    // if the fine grid covers that much round the whole block, the block cannot be seen.
    if (!(fineY > coarseY)) return false;
    const double highestFine = fineY + reach;
    const double lowestCoarse = coarseY - reach;
    const double highestCoarse = coarseY + reach;
    if (!(eye[1] > highestFine)) return false;
    const double dx = std::max(std::fabs(eye[0] - block.x0), std::fabs(eye[0] - block.x1));
    const double dz = std::max(std::fabs(eye[2] - block.z0), std::fabs(eye[2] - block.z1));
    const double margin =
        (highestFine - lowestCoarse) * std::hypot(dx, dz) / (eye[1] - highestCoarse);
    return block.x0 >= fineX - fineHalf + margin && block.x1 <= fineX + fineHalf - margin &&
           block.z0 >= fineZ - fineHalf + margin && block.z1 <= fineZ + fineHalf - margin;
}

}  // namespace scn
