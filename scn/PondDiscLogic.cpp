// PondDiscLogic: the disc's rim points.
#include "scn/PondDiscLogic.h"

#include <cmath>

namespace scn {

std::vector<DiscPoint> waterDiscRim(int segments) {
    if (segments < 8) segments = 8;
    // Rounds up to a multiple of 8, at least 8: 3 becomes 8, 10 becomes (10 + 7) / 8 * 8 = 16, 16
    // stays 16.
    segments = (segments + 7) / 8 * 8;
    std::vector<DiscPoint> rim;
    rim.reserve(static_cast<size_t>(segments));
    const double step = 2.0 * 3.14159265358979323846 / segments;  // radians
    // Point k sits at angle k * step from +x, so k = 0 gives (1, 0) and the last point stops one
    // step short of it.
    for (int k = 0; k < segments; ++k)
        rim.push_back({static_cast<float>(std::cos(k * step)), static_cast<float>(std::sin(k * step))});
    return rim;
}

}  // namespace scn
