// cgy::Point: the position type of the choreographies (x, y, z in scene units, single precision).
#pragma once

namespace cgy {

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

// |a - b| in single precision.
float distance(const Point& a, const Point& b);
// a + (b - a) * f per component, in single precision.
Point lerp(const Point& a, const Point& b, float f);

}  // namespace cgy
