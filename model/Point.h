// Point: three single-precision coordinates, used for mesh positions and normals.
#pragma once

namespace model {

class Point {
public:
    Point() : x(0.f), y(0.f), z(0.f) {}
    Point(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Point(const Point&) = default;
    Point& operator=(const Point&) = default;
    virtual ~Point() {}

    float x, y, z;
};

}  // namespace model
