// Tests of the triangle stream behind drawMesh: only three-corner polygons, normal before vertex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/TriangleStream.h"

namespace {

// A polygon of n corners whose vertex j is (id, j, 0) and normal j is (0, 0, id).
model::Polygon corners(float id, int n) {
    model::Polygon p;
    for (int j = 0; j < n; ++j) p.add(model::Point(id, float(j), 0), model::Point(0, 0, id));
    return p;
}

TEST(TriangleStream, EmitsTrianglesOnlyInOrder) {
    model::Mesh mesh;
    for (auto [id, n] : {std::pair{1.f, 3}, {2.f, 4}, {3.f, 2}, {4.f, 0}, {5.f, 3}, {6.f, 1}})
        mesh.polygons.push_back(corners(id, n));

    std::vector<std::string> calls;
    model::streamTriangles(mesh, [&](const model::Point& n, const model::Point& v) {
        calls.push_back("n" + std::to_string(int(n.z)) + " v" + std::to_string(int(v.x)) + "." +
                        std::to_string(int(v.y)));
    });
    const std::vector<std::string> want = {"n1 v1.0", "n1 v1.1", "n1 v1.2",
                                           "n5 v5.0", "n5 v5.1", "n5 v5.2"};
    EXPECT_EQ(calls, want);
}

}  // namespace
