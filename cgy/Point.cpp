// cgy::Point helpers: single-precision distance and interpolation.
#include "cgy/Point.h"

#include <cmath>

namespace cgy {

float distance(const Point& a, const Point& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // The argument is a float, so the float overload of sqrt is used. Example: (3, 4, 0) against
    // the origin gives 5.
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Point lerp(const Point& a, const Point& b, float f) {
    // f 0 gives a and f 1 gives b; an f outside 0..1 extrapolates.
    return Point(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f);
}

}  // namespace cgy
