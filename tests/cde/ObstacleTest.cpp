// Tests of cde::Obstacle: containment by kind, bounds, and the ring of points around a post.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <ostream>

#include "cde/Obstacle.h"

namespace {

// A circle of radius 0.5 at (2, 0.5, 3); each call gives a fresh copy, so one test's changes to
// kind or radius never reach another.
cde::Obstacle post() { return cde::Obstacle(cde::Obstacle::kCircle, cde::Point(2.f, 0.5f, 3.f), 0.5f); }

struct ContainsCase {
    const char* what;
    int kind;
    cde::Point p;
    bool inside;
};

// Lets gtest name a failing parameter by its description instead of dumping its bytes.
void PrintTo(const ContainsCase& c, std::ostream* os) { *os << c.what; }

class ContainsTest : public ::testing::TestWithParam<ContainsCase> {};

// Only the kind changes between cases; centre and radius stay the post's.
TEST_P(ContainsTest, AnswersByKind) {
    cde::Obstacle o = post();
    o.kind = GetParam().kind;
    EXPECT_EQ(o.contains(GetParam().p), GetParam().inside) << GetParam().what;
}

// Kind 1 compares distance in x and z with the radius and ignores y. The boundary counts as
// inside: 0.5 away. The diagonal point is √(0.36² + 0.36²) ≈ 0.509 away, just out. Kind 2 answers
// by a rectangle that does not follow the centre, its corner included. An unknown kind holds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ContainsTest,
    ::testing::Values(ContainsCase{"centre", 1, cde::Point(2.f, 0.5f, 3.f), true},
                      ContainsCase{"exactly on the circle", 1, cde::Point(2.5f, 0.5f, 3.f), true},
                      ContainsCase{"far above, within the radius", 1, cde::Point(2.f, 500.f, 3.4f), true},
                      ContainsCase{"far below, within the radius", 1, cde::Point(2.3f, -80.f, 3.3f), true},
                      ContainsCase{"just outside", 1, cde::Point(2.f, 0.5f, 3.51f), false},
                      ContainsCase{"diagonal outside", 1, cde::Point(2.36f, 0.5f, 3.36f), false},
                      ContainsCase{"kind 2 inside its fixed rectangle", 2, cde::Point(0.5f, 9.f, 2.5f), true},
                      ContainsCase{"kind 2 on the rectangle's corner", 2, cde::Point(1.f, 0.f, 3.f), true},
                      ContainsCase{"kind 2 ignores the circle", 2, cde::Point(2.f, 0.5f, 3.f), false},
                      ContainsCase{"unknown kind holds nothing", 7, cde::Point(2.f, 0.5f, 3.f), false}));

// setBound returns the index it was given whether or not it stored anything; the out-of-range
// calls must leave bounds 10 to 13 untouched.
TEST(ObstacleTest, SetBoundStoresOnlyIndicesZeroToThree) {
    cde::Obstacle o = post();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(o.setBound(i, 10.f + i), i);
    for (int bad : {4, -1, 1000}) EXPECT_EQ(o.setBound(bad, 99.f), bad);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(o.bounds[i], 10.f + i);
}

TEST(ObstacleTest, SettersCopyCentreAndRadius) {
    cde::Obstacle o;
    o.setCentre(cde::Point(1.f, 2.f, 3.f));
    o.setRadius(0.25f);
    EXPECT_EQ(o.centre.x, 1.f);
    EXPECT_EQ(o.centre.y, 2.f);
    EXPECT_EQ(o.centre.z, 3.f);
    EXPECT_EQ(o.radius, 0.25f);
}

// About 4π × 0.5 × 10 ≈ 62.8 points, giving 63. They lie on the circle at the centre's height,
// with angles in x and z rising from 0. The query point (2.5, 0.5, 3) is at angle 0, so it is
// nearest to point 0.
TEST(ObstacleRingTest, RadiusHalfAtDensityTenHas63PointsOnTheCircle) {
    const cde::Obstacle o = post();
    const cde::Ring r = o.ring(cde::Point(2.5f, 0.5f, 3.f), 10.f);
    ASSERT_EQ(r.points.size(), 63u);
    EXPECT_EQ(r.nearest, 0);  // the query point lies at angle 0
    double previousAngle = -1.0;
    for (const cde::Point& p : r.points) {
        EXPECT_NEAR(std::hypot(p.x - 2.f, p.z - 3.f), 0.5, 1e-5);
        EXPECT_EQ(p.y, 0.5f);
        double angle = std::atan2(p.z - 3.0, p.x - 2.0);
        if (angle < -1e-6) angle += 2 * M_PI;
        EXPECT_GT(angle, previousAngle);
        previousAngle = angle;
    }
}

// With 63 points each step is about 0.0997 rad, so 16 steps ≈ 1.595 rad, closest to 1.6. All
// points share one height, so the 40 above does not change which is nearest.
TEST(ObstacleRingTest, NearestIsTheClosestPointInThreeDimensions) {
    const cde::Obstacle o = post();
    // A point straight out at angle 1.6 rad (ring step 0.1) and high above: nearest is point 16.
    const cde::Point q(2.f + 3.f * std::cos(1.6f), 40.f, 3.f + 3.f * std::sin(1.6f));
    EXPECT_EQ(o.ring(q, 10.f).nearest, 16);
}

// A zero or negative radius makes the count zero or less; the ring still ends with one point,
// which is then the nearest.
TEST(ObstacleRingTest, DegenerateRadiusStillEndsWithOnePoint) {
    for (float radius : {0.f, -0.5f}) {
        cde::Obstacle o = post();
        o.radius = radius;
        const cde::Ring r = o.ring(cde::Point(0.f, 0.f, 0.f), 10.f);
        EXPECT_EQ(r.points.size(), 1u) << "radius " << radius;
        EXPECT_EQ(r.nearest, 0);
    }
}

// Each case gives an unusable count: 4π × 100 × 1000 ≈ 1.26e6 lies above the cap, and the other
// two give NaN. The ring falls back to one point.
TEST(ObstacleRingTest, AbsurdOrNaNPointCountKeepsOnePointWithAWarning) {
    // A ring holds about 4 pi radius density points: 1.3e6 for radius 100 at density 1000; a NaN
    // radius, or radius 0 at an infinite density, make the count NaN.
    const struct {
        float radius, density;
    } cases[] = {{100.f, 1000.f}, {std::nanf(""), 10.f}, {0.f, std::numeric_limits<float>::infinity()}};
    for (const auto& c : cases) {
        cde::Obstacle o = post();
        o.radius = c.radius;
        ::testing::internal::CaptureStderr();
        const cde::Ring r = o.ring(cde::Point(0.f, 0.f, 0.f), c.density);
        const std::string err = ::testing::internal::GetCapturedStderr();
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " density " << c.density);
        EXPECT_EQ(r.points.size(), 1u);
        EXPECT_EQ(r.nearest, 0);
        // rfind at position 0 is a prefix test: the warning must start with "w> ".
        EXPECT_EQ(err.rfind("w> ", 0), 0u) << err;
    }
    // Just below the limit the ring is built in full.
    cde::Obstacle wide = post();
    wide.radius = 1.f;
    // With radius 1 the count is 4π × density, so this density gives 99% of kMaxRingPoints. The
    // check asks only for more than 90%, which leaves room for how the count is rounded.
    const float density = float(cde::Obstacle::kMaxRingPoints) / (4.f * 3.14159265f) * 0.99f;
    EXPECT_GT(wide.ring(cde::Point(0.f, 0.f, 0.f), density).points.size(),
              size_t(cde::Obstacle::kMaxRingPoints) * 9 / 10);
}

}  // namespace
