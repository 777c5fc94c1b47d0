// cde::Obstacle: containment and ring of a ground-plane obstacle, in single precision.
#include "cde/Obstacle.h"

#include <cmath>

#include "core/Console.h"

namespace cde {

void Obstacle::setCentre(const Point& p) {
    centre.x = p.x;
    centre.y = p.y;
    centre.z = p.z;
}

void Obstacle::setRadius(float r) { radius = r; }

int Obstacle::setBound(int index, float value) {
    if (static_cast<unsigned>(index) <= 3u) bounds[index] = value;
    return index;
}

bool Obstacle::contains(const Point& p) const {
    if (kind == kCircle) {
        const float dx = p.x - centre.x;
        const float dz = p.z - centre.z;
        return std::sqrt(dx * dx + dz * dz) <= radius;
    }
    if (kind == kFixedRectangle) return p.x >= 0.f && p.x <= 1.f && p.z >= 2.f && p.z <= 3.f;
    return false;
}

Ring Obstacle::ring(const Point& p, float density) const {
    const float pi = 3.14159265358979f;
    const float twoPi = 2.f * pi;
    const float step = pi / (twoPi * radius * density);
    Ring result;
    // About twoPi / step points; NaN or more than kMaxRingPoints (absurd radius or density) would
    // mean tens of millions of points: keep the first point only.
    const double expected = double(twoPi) / double(step);
    const bool refused = std::isnan(expected) || expected > double(kMaxRingPoints);
    if (refused)
        core::warn("ring of %g points (radius %g at density %g) refused, one point kept", expected,
                   double(radius), double(density));
    float theta = 0.f;
    float best = -1.f;
    for (int k = 0;; ++k) {
        const Point q(centre.x + radius * std::cos(theta), centre.y, centre.z + radius * std::sin(theta));
        const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (best < 0.f || d < best) {
            best = d;
            result.nearest = k;
        }
        result.points.push_back(q);
        if (refused) break;
        const float next = theta + step;
        // A step that does not advance the angle (non-positive, NaN or below the float's resolution
        // at theta) would never close the ring: stop with what we have.
        if (!(next > theta)) break;
        theta = next;
        if (!(theta < twoPi)) break;
    }
    return result;
}

}  // namespace cde
