// cde::Obstacle: a vertical obstacle in the ground plane (a post) with a containment test and a ring of points around it.
#pragma once
#include <vector>

#include "cde/Point.h"

namespace cde {

// Points around an obstacle, in increasing angle, and the index of the one nearest to a query point.
struct Ring {
    std::vector<Point> points;
    int nearest = 0;
};

class Obstacle {
public:
    // Kind 1: a vertical cylinder of `radius` around `centre` (x, z only).
    static constexpr int kCircle = 1;
    // Kind 2: the fixed ground rectangle 0 <= x <= 1, 2 <= z <= 3, whatever the obstacle's fields say.
    static constexpr int kFixedRectangle = 2;
    // Most points a ring holds (the pond's posts have 63).
    static constexpr int kMaxRingPoints = 100000;

    Obstacle() = default;
    Obstacle(int kind, const Point& centre, float radius) : kind(kind), centre(centre), radius(radius) {}
    Obstacle(const Obstacle&) = default;
    Obstacle& operator=(const Obstacle&) = default;
    virtual ~Obstacle() = default;

    // Copies x, y, z of p into the centre.
    virtual void setCentre(const Point& p);
    virtual void setRadius(float r);
    // Stores value in bounds[index] when index is 0..3, ignores it otherwise; returns index.
    virtual int setBound(int index, float value);
    // True when p lies inside (kind 1: horizontal distance <= radius, height ignored; kind 2: fixed
    // rectangle; other kinds: never).
    virtual bool contains(const Point& p) const;
    // Ring of the circle of `radius` around `centre` at height centre.y, about 2 * density points per
    // unit of length (angular step pi / (2 pi radius density)); nearest = index of the ring point closest
    // to p in 3D (the earlier one on ties). Always at least one point; only the point at angle 0, with a
    // warning, when the point count would be NaN or above kMaxRingPoints.
    virtual Ring ring(const Point& p, float density) const;

    int kind = kCircle;
    Point centre;
    float radius = 0.f;
    float bounds[4] = {0.f, 0.f, 0.f, 0.f};
};

}  // namespace cde
