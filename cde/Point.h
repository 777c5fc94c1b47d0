// cde::Point: a point of the obstacle map's ground plane (x, z) with a height y, in scene units.
#pragma once

namespace cde {

class Point {
public:
    Point() = default;
    Point(float px, float py, float pz) : x(px), y(py), z(pz) {}
    Point(const Point&) = default;
    Point& operator=(const Point&) = default;
    virtual ~Point() = default;

    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
};

}  // namespace cde
