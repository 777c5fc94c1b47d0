// Polygon: vertex positions with one normal per vertex, in the order of the source's index list.
#pragma once
#include <vector>

#include "model/Point.h"

namespace model {

class Polygon {
public:
    Polygon() = default;
    Polygon(const Polygon&) = default;
    Polygon& operator=(const Polygon&) = default;
    virtual ~Polygon() {}

    // Appends one corner: position and its normal (kept as read, not normalised).
    void add(const Point& vertex, const Point& normal) {
        vertices.push_back(vertex);
        normals.push_back(normal);
    }

    std::vector<Point> vertices;
    std::vector<Point> normals;  // normals[j] belongs to vertices[j]; always the same length
};

}  // namespace model
