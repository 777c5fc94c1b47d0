// ViewCullLogic: the clip volume's planes are row 3 +- rows 0, 1, 2 of projection x view x model.
#include "scn/ViewCullLogic.h"

#include <cmath>

namespace scn {

namespace {

// Plane k (0..5) of the clip volume as (a, b, c, d): inside where a x + b y + c z + d >= 0.
void clipPlane(const float m[16], int k, double plane[4]) {
    const int i = k / 2;
    const double sign = (k % 2 == 0) ? 1.0 : -1.0;
    for (int c = 0; c < 4; ++c) plane[c] = m[c * 4 + 3] + sign * m[c * 4 + i];
}

}  // namespace

bool sphereOutsideClip(const float m[16], float radius) {
    for (int k = 0; k < 6; ++k) {
        double p[4];
        clipPlane(m, k, p);
        const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (!(length > 0.0)) continue;
        if (p[3] < -radius * length) return true;
    }
    return false;
}

bool boxOutsideClip(const float m[16], const float lo[3], const float hi[3]) {
    for (int k = 0; k < 6; ++k) {
        double p[4];
        clipPlane(m, k, p);
        // The box corner farthest along the plane's normal: if even it is outside, all are.
        const double x = p[0] >= 0.0 ? hi[0] : lo[0];
        const double y = p[1] >= 0.0 ? hi[1] : lo[1];
        const double z = p[2] >= 0.0 ? hi[2] : lo[2];
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0.0) return true;
    }
    return false;
}

}  // namespace scn
