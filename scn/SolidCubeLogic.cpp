// SolidCubeLogic: freeglut's cube tables, unrolled.
#include "scn/SolidCubeLogic.h"

namespace scn {

namespace {

// The unit cube's corners, its faces' normals, and each face's corners counter-clockwise seen
// from outside, in freeglut's order.
const float kCorner[8][3] = {{.5f, .5f, .5f},   {-.5f, .5f, .5f},  {-.5f, -.5f, .5f},
                             {.5f, -.5f, .5f},  {.5f, -.5f, -.5f}, {.5f, .5f, -.5f},
                             {-.5f, .5f, -.5f}, {-.5f, -.5f, -.5f}};
const float kNormal[6][3] = {{0.f, 0.f, 1.f},  {1.f, 0.f, 0.f},  {0.f, 1.f, 0.f},
                             {-1.f, 0.f, 0.f}, {0.f, -1.f, 0.f}, {0.f, 0.f, -1.f}};
const int kFace[6][4] = {{0, 1, 2, 3}, {0, 3, 4, 5}, {0, 5, 6, 1},
                         {1, 6, 7, 2}, {7, 4, 3, 2}, {4, 7, 6, 5}};

}  // namespace

void solidCubeVertices(float edge, CubeVertex out[kCubeVertices]) {
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 4; ++c)
            for (int a = 0; a < 3; ++a) {
                out[4 * f + c].position[a] = kCorner[kFace[f][c]][a] * edge;
                out[4 * f + c].normal[a] = kNormal[f][a];
            }
}

void solidCubeIndices(unsigned short out[kCubeIndices]) {
    const int corner[6] = {0, 1, 2, 0, 2, 3};
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 6; ++k) out[6 * f + k] = static_cast<unsigned short>(4 * f + corner[k]);
}

}  // namespace scn
