// Sphere tessellation by size on screen: a facet's chord of angle 2 pi / slices departs from the
// circle of radius R by R (1 - cos(pi / slices)), about R pi^2 / (2 slices^2); half a pixel
// needs slices >= pi sqrt(R).
#include "scn/PondSphereLogic.h"

#include <cmath>
#include <limits>

namespace scn {

float projectedRadius(float r, float eyeZ, float projectionY, int viewportHeight) {
    const float depth = -eyeZ;
    if (!(depth > r)) return std::numeric_limits<float>::infinity();
    return r / depth * projectionY * 0.5f * static_cast<float>(viewportHeight);
}

SphereDetail sphereDetail(float radiusPixels, int slices, int stacks) {
    SphereDetail asked{slices, stacks};
    if (!(radiusPixels < 1e6f)) return asked;  // huge, infinite or NaN: as asked
    const double needed = 3.14159265358979 * std::sqrt(radiusPixels > 0.f ? radiusPixels : 0.f);
    int s = static_cast<int>(std::ceil(needed / 4.0)) * 4;
    if (s < 8) s = 8;
    if (s >= slices) return asked;
    int t = static_cast<int>(std::lround(static_cast<double>(stacks) * s / slices));
    if (t < 4) t = 4;
    if (t > stacks) t = stacks;
    return SphereDetail{s, t};
}

}  // namespace scn
