// Tests of smoothNormals: shared positions get one averaged normal, facing the side read.
#include <gtest/gtest.h>

#include <cmath>

#include "model/SmoothNormals.h"

namespace {

model::Polygon triangle(model::Point a, model::Point b, model::Point c, model::Point n) {
    model::Polygon p;
    p.add(a, n);
    p.add(b, n);
    p.add(c, n);
    return p;
}

// Two unit right triangles folded 90 degrees along the edge they share (the z axis): one in the
// x-z plane facing up (+y), one in the y-z plane facing +x. The shared corners take the
// 45-degree normal; the others keep their face's. A polygon of four corners is left alone.
TEST(SmoothNormals, SharedCornersAverageTheirFacesOthersKeepTheirs) {
    using model::Point;
    model::Mesh mesh;
    mesh.polygons.push_back(triangle(Point(0, 0, 0), Point(0, 0, 1), Point(1, 0, 0), Point(0, 1, 0)));
    // Wound the other way round, read normal +x: the face normal is turned to it.
    mesh.polygons.push_back(triangle(Point(0, 0, 0), Point(0, 1, 0), Point(0, 0, 1), Point(1, 0, 0)));
    model::Polygon quad;
    for (int j = 0; j < 4; ++j) quad.add(Point(0, 0, 0), Point(0, 0, 7));
    mesh.polygons.push_back(quad);

    model::smoothNormals(mesh);

    const float h = std::sqrt(0.5f);
    const struct { int poly, corner; float x, y, z; } want[] = {
        {0, 0, h, h, 0}, {0, 1, h, h, 0}, {0, 2, 0, 1, 0},
        {1, 0, h, h, 0}, {1, 1, 1, 0, 0}, {1, 2, h, h, 0}};
    for (const auto& w : want) {
        const Point& n = mesh.polygons[w.poly].normals[w.corner];
        EXPECT_NEAR(n.x, w.x, 1e-6f) << w.poly << "/" << w.corner;
        EXPECT_NEAR(n.y, w.y, 1e-6f) << w.poly << "/" << w.corner;
        EXPECT_NEAR(n.z, w.z, 1e-6f) << w.poly << "/" << w.corner;
    }
    for (const Point& n : mesh.polygons[2].normals) EXPECT_EQ(n.z, 7.f);
}

}  // namespace
