// ApplyNode: test helper that moves a point through a node's transforms as the cart drawing does.
#pragma once
#include "model/Node.h"

namespace testutil {

struct Vec {
    double x, y, z;
};

// Applies a column-major 4x4 matrix to the point v (w = 1).
inline Vec apply(const float m[16], Vec v) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12],
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}

// The point after the node's transforms, transform 0 being the outermost (applied last).
inline Vec applyNode(const model::Node& node, Vec v) {
    float m[16];
    for (int j = node.matrixCount() - 1; j >= 0; --j) {
        node.getMatrix(j, m);
        v = apply(m, v);
    }
    return v;
}

}  // namespace testutil
