// Tests of model::Node: transform matrices, their order and bounds, and mesh ownership.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "ApplyNode.h"
#include "model/Node.h"

namespace {

using testutil::applyNode;
using testutil::Vec;

// Compares each component within an absolute 1e-6, because rotations built from sines and cosines
// of 90 degrees leave tiny non-zero residues where an exact 0 is wanted.
void expectNear(Vec got, Vec want) {
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    EXPECT_NEAR(got.z, want.z, 1e-6);
}

struct RotateCase {
    double ax, ay, az, degrees;
    Vec in, out;
};

// Lets gtest label a failing parameter by its axis and angle instead of dumping the raw bytes of
// the struct.
void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << "axis (" << c.ax << ", " << c.ay << ", " << c.az << ") " << c.degrees << " deg";
}

class NodeRotate : public ::testing::TestWithParam<RotateCase> {};

TEST_P(NodeRotate, RotatesAboutTheFirstNonZeroAxisComponent) {
    const RotateCase& c = GetParam();
    model::Node node;
    // Worked case: axis (0, 2, 5) with 180 degrees turns about y, the first non-zero component, so
    // (1, 2, 3) becomes (-1, 2, -3); turning about z would have given (-1, -2, 3).
    node.appendRotate(c.ax, c.ay, c.az, c.degrees);
    ASSERT_EQ(node.matrixCount(), 1);
    expectNear(applyNode(node, c.in), c.out);
}

// Cosine of 30 degrees, the x of (1, 0, 0) after a +30 degree turn about z, which the test expects
// even when the axis component is given as -1.
const double kC30 = std::sqrt(3.0) / 2.0;

INSTANTIATE_TEST_SUITE_P(
    Axes, NodeRotate,
    ::testing::Values(RotateCase{0, 0, 1, 90, {1, 0, 0}, {0, 1, 0}},
                      RotateCase{1, 0, 0, 90, {0, 1, 0}, {0, 0, 1}},
                      RotateCase{0, 1, 0, 90, {0, 0, 1}, {1, 0, 0}},
                      // sign and length of the axis component are not used
                      RotateCase{0, 0, -1, 30, {1, 0, 0}, {kC30, 0.5, 0}},
                      RotateCase{0, 0.25, 0, -90, {0, 0, 1}, {-1, 0, 0}},
                      // only the first non-zero component counts
                      RotateCase{1, 1, 0, 90, {0, 1, 0}, {0, 0, 1}},
                      RotateCase{0, 2, 5, 180, {1, 2, 3}, {-1, 2, -3}}));

TEST(Node, ZeroAxisAddsNoTransform) {
    model::Node node;
    node.appendTranslate(1, 2, 3);
    node.appendRotate(0, 0, 0, 45);
    // Negative zero compares equal to zero, so this axis also adds nothing and only the translate
    // remains.
    node.appendRotate(-0.0, 0, 0, 90);
    EXPECT_EQ(node.matrixCount(), 1);
}

// Appended as translate, rotate, scale, yet the point meets the scale first and the translate
// last.
TEST(Node, TranslateRotateScaleApplyAsTRS) {
    model::Node node;
    node.appendTranslate(1, 2, 3);
    node.appendRotate(0, 0, 1, 90);
    node.appendScale(2, 3, 4);
    // S: (1, 1, 1) -> (2, 3, 4); R_z(90): -> (-3, 2, 4); T: -> (-2, 4, 7)
    expectNear(applyNode(node, {1, 1, 1}), {-2, 4, 7});
}

TEST(Node, GetMatrixAnswersOnlyStoredIndices) {
    model::Node node;
    node.appendTranslate(1, 2, 3);
    node.appendScale(4, 5, 6);
    node.appendTranslate(7, 8, 9);
    float m[16];
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(node.getMatrix(i, m)) << i;
    // After the loop m holds the third matrix, a translate, whose offsets sit in elements 12 to 14
    // as in a column-major 4x4 matrix.
    EXPECT_EQ(m[12], 7.f);
    EXPECT_EQ(m[13], 8.f);
    EXPECT_EQ(m[14], 9.f);

    float untouched[16];
    for (float& f : untouched) f = -42.f;
    // Indices past the end, negative ones and the smallest int32 must all be refused without
    // writing a single element of the sentinel-filled buffer.
    for (int32_t bad : {3, 4, 1000, -1, INT32_MIN}) {
        EXPECT_FALSE(node.getMatrix(bad, untouched)) << bad;
        for (float f : untouched) ASSERT_EQ(f, -42.f) << bad;
    }
}

// A mesh that counts its destructions.
struct CountingMesh : model::Mesh {
    explicit CountingMesh(int& counter) : destroyed(counter) {}
    ~CountingMesh() override { ++destroyed; }
    // A reference, so the counter declared at the top of the test must outlive every mesh that
    // points at it.
    int& destroyed;
};

TEST(Node, OwnsExactlyItsMesh) {
    int destroyed = 0;
    {
        model::Node bare;  // a node without geometry is valid
        EXPECT_EQ(bare.mesh(), nullptr);
    }
    {
        model::Node node;
        node.setMesh(new CountingMesh(destroyed));
        node.setMesh(new CountingMesh(destroyed));  // replacing destroys the first
        EXPECT_EQ(destroyed, 1);
    }
    // Two destructions in all, one on replacement and one when the node leaves scope, so the node
    // also deletes the mesh it holds last.
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
