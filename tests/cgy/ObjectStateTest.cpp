// Tests of cgy::ObjectState: path points, attractor bending, obstacle loops, timing and position lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "cde/ObstacleMap.h"
#include "cgy/ObjectState.h"

namespace {

using cgy::ObjectState;
using cgy::Point;

// Compares each coordinate within tol. The default 1e-5 covers float rounding on short paths.
void expectPoint(const Point& p, float x, float y, float z, float tol = 1e-5f) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// A predecessor at `from` and an object state heading for `to`.
struct Leg {
    // `from` has no predecessor, and `to` gets `from` as its predecessor, which is where buildPath
    // takes the start point of the leg.
    ObjectState from{0, nullptr, nullptr};
    ObjectState to{0, nullptr, &from};
    // Positions are set after construction. The path is built only when a test calls buildPath.
    Leg(const Point& a, const Point& b) {
        from.setPosition(a);
        to.setPosition(b);
    }
};

// Each case gives a leg length, a density and the point count the path is expected to have.
struct CountCase {
    float distance;
    float density;
    size_t points;
};

TEST(ObjectStatePathTest, PointCountIsDistanceTimesDensityButAtLeastTwo) {
    // Worked counts: 3.5 * 1 truncates to 3. Density 0 and length 0 fall back to the minimum of 2.
    // 10 * 10 gives 100, and 0.1 * 10 = 1 is raised to 2.
    const CountCase cases[] = {{3.5f, 1.f, 3}, {3.5f, 0.f, 2}, {0.f, 100.f, 2}, {10.f, 10.f, 100}, {0.1f, 10.f, 2}};
    for (const CountCase& c : cases) {
        Leg leg(Point(1.f, 0.f, 0.f), Point(1.f + c.distance, 0.f, 0.f));
        // With no obstacle map no loop can be made, so buildPath returns null.
        EXPECT_EQ(leg.to.buildPath(nullptr, c.density), nullptr);
        ASSERT_EQ(leg.to.pathPoints().size(), c.points) << c.distance << " at density " << c.density;
        // Without an obstacle every path point is also accepted as a waypoint.
        EXPECT_EQ(leg.to.waypoints().size(), c.points);
        expectPoint(leg.to.pathPoints().front(), 1.f, 0.f, 0.f);
        expectPoint(leg.to.pathPoints().back(), 1.f + c.distance, 0.f, 0.f);
    }
    Leg half(Point(0.f, 0.f, 0.f), Point(0.f, 3.5f, 0.f));
    half.to.buildPath(nullptr, 1.f);
    // Three points on a 3.5-unit leg are spaced evenly, so the middle one is at 1.75.
    expectPoint(half.to.pathPoints()[1], 0.f, 1.75f, 0.f);
}

// A point count that is NaN, infinite or beyond kMaxPathPoints is refused: the path is its two
// ends, with one warning.
TEST(ObjectStatePathTest, CountThatIsNaNOrOutOfRangeGivesTheTwoEndsWithAWarning) {
    // nanf("") yields a quiet NaN.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    const struct {
        const char* what;
        Point to;
        float density;
    } cases[] = {
        {"NaN target", Point(nan, 0.f, 0.f), 10.f},
        {"infinite target", Point(0.f, inf, 0.f), 10.f},
        {"NaN density", Point(3.f, 0.f, 0.f), nan},
        {"infinite density", Point(3.f, 0.f, 0.f), inf},
        {"5 000 000 points", Point(1000.f, 0.f, 0.f), 5000.f},
        {"beyond the int range", Point(1e6f, 0.f, 0.f), 1e6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Leg leg(Point(0.f, 0.f, 0.f), c.to);
        ::testing::internal::CaptureStderr();
        // The bad count is refused rather than allocated. Stderr is captured so the warning can be
        // checked.
        EXPECT_EQ(leg.to.buildPath(nullptr, c.density), nullptr);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(leg.to.pathPoints().size(), 2u);
        EXPECT_EQ(err.rfind("w> ", 0), 0u) << err;
        // find('\n') + 1 equals the size only if the first newline is the last character, so the
        // output is one line.
        EXPECT_EQ(err.find('\n') + 1, err.size()) << err;  // one line
    }
    // The largest count still allowed is built as asked, without a word.
    Leg most(Point(0.f, 0.f, 0.f), Point(1000.f, 0.f, 0.f));
    ::testing::internal::CaptureStderr();
    // 1000 units at kMaxPathPoints / 1000 per unit asks for exactly the limit. This is expected to
    // be built with no warning.
    most.to.buildPath(nullptr, float(ObjectState::kMaxPathPoints) / 1000.f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(most.to.pathPoints().size(), size_t(ObjectState::kMaxPathPoints));
}

// A first state has nothing to start from, so it builds neither path points nor waypoints.
TEST(ObjectStatePathTest, WithoutPredecessorNothingIsBuilt) {
    ObjectState first(0, nullptr, nullptr);
    first.setPosition(Point(5.f, 5.f, 5.f));
    EXPECT_EQ(first.buildPath(nullptr, 10.f), nullptr);
    EXPECT_TRUE(first.pathPoints().empty());
    EXPECT_TRUE(first.waypoints().empty());
}

// 10 units at density 1 give 10 points, whose straight positions are 10 * i / 9.
TEST(ObjectStatePathTest, AttractorBendsInteriorPointsOnly) {
    Leg leg(Point(0.f, 0.f, 0.f), Point(10.f, 0.f, 0.f));
    const Point attractor(5.f, 5.f, 0.f);
    leg.to.buildPath(&attractor, 1.f);
    const auto& pts = leg.to.pathPoints();
    ASSERT_EQ(pts.size(), 10u);
    expectPoint(pts.front(), 0.f, 0.f, 0.f);
    expectPoint(pts.back(), 10.f, 0.f, 0.f);
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const float straightX = 10.f * i / 9.f;
        // Pulled towards the attractor: up, and towards x = 5, never past it.
        EXPECT_GT(pts[i].y, 0.f) << i;
        EXPECT_LT(pts[i].y, 5.f) << i;
        // Bending may only move a point's x closer to the attractor's x = 5, never farther away.
        EXPECT_LE(std::fabs(pts[i].x - 5.f), std::fabs(straightX - 5.f) + 1e-5f) << i;
    }
    // The point nearest the attractor moves most of the way (h = 1 - (G / r) * 0.8 with G / r < 1).
    EXPECT_GT(pts[4].y, 1.f);
}

// With plain timing each sample's time is the distance travelled so far. Four samples on 4 units
// sit at 0, 4/3, 8/3 and 4.
TEST(ObjectStateTimingTest, PlainTimesAreTheDistanceTravelled) {
    Leg leg(Point(0.f, 0.f, 0.f), Point(0.f, 0.f, 4.f));
    leg.to.buildPath(nullptr, 1.f);
    leg.to.buildTimes();
    ASSERT_EQ(leg.to.sampleCount(), 4);
    const double* t = leg.to.times();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(t[i], 4.0 * i / 3.0, 1e-5);
    EXPECT_NEAR(leg.to.duration(), 4.0, 1e-5);
    // buildTimes empties the path point and waypoint lists after timing.
    EXPECT_TRUE(leg.to.pathPoints().empty());
    EXPECT_TRUE(leg.to.waypoints().empty());
}

// 20 units at density 10 give 200 points and 199 segments of 20/199. Eased timing is turned on
// with a base speed of 0.1.
TEST(ObjectStateTimingTest, EasedFirstAndLastSegmentsTakeTenTimesTheirLength) {
    Leg leg(Point(0.f, 0.f, 0.f), Point(20.f, 0.f, 0.f));
    leg.to.buildPath(nullptr, 10.f);  // 200 points, segments of 20/199
    leg.to.buildTimes(true, 0.1f, 1.0f);
    const int n = leg.to.sampleCount();
    const double* t = leg.to.times();
    const double segment = 20.0 / 199.0;
    // At either end the speed is close to the 0.1 base, so a segment takes length / 0.1, which is
    // 10 times its length.
    EXPECT_NEAR(t[1] - t[0], 10.0 * segment, 1e-5);
    EXPECT_NEAR(t[n - 1] - t[n - 2], 10.0 * segment, 1e-5);
    // The middle is fast: speed base + |P - P0| |Pn - P| = 0.1 + about 100.
    EXPECT_LT(t[n / 2] - t[n / 2 - 1], segment / 50.0);
}

// A zero-length leg still has two samples at the same point. Its duration is 0 until setDuration
// stretches the times to 0 and 4.
TEST(ObjectStateTimingTest, ZeroLengthPathBecomesARestOfTheGivenDuration) {
    Leg leg(Point(2.f, 3.f, 4.f), Point(2.f, 3.f, 4.f));
    leg.to.buildPath(nullptr, 100.f);
    leg.to.buildTimes(true, 0.1f, 1.0f);
    ASSERT_EQ(leg.to.sampleCount(), 2);
    EXPECT_EQ(leg.to.duration(), 0.0);
    leg.to.setDuration(4.0);
    EXPECT_EQ(leg.to.times()[0], 0.0);
    EXPECT_EQ(leg.to.times()[1], 4.0);
    EXPECT_EQ(leg.to.duration(), 4.0);
    expectPoint(leg.to.positionAt(2.0), 2.f, 3.f, 4.f);
}

// setDuration(5) halves the 10-unit times, so x = 5 at t = 2.5. shiftTimes(3) then moves the start
// to 3 and the end to 8, and t = 5.5 is 2.5 into the motion.
TEST(ObjectStateTimingTest, SetDurationRescalesAndShiftDelaysTheStart) {
    Leg leg(Point(0.f, 0.f, 0.f), Point(10.f, 0.f, 0.f));
    leg.to.buildPath(nullptr, 1.f);
    leg.to.buildTimes();
    leg.to.setDuration(5.0);
    EXPECT_NEAR(leg.to.duration(), 5.0, 1e-9);
    expectPoint(leg.to.positionAt(2.5), 5.f, 0.f, 0.f);
    leg.to.shiftTimes(3.0);
    EXPECT_EQ(leg.to.startTime(), 3.0);
    EXPECT_NEAR(leg.to.duration(), 8.0, 1e-9);
    expectPoint(leg.to.positionAt(2.9), 0.f, 0.f, 0.f);  // still waiting
    expectPoint(leg.to.positionAt(5.5), 5.f, 0.f, 0.f);
}

// Lookups before the first time or after the last are clamped to the end points. Between samples
// the position is interpolated linearly.
TEST(ObjectStateLookupTest, ExactTimesBoundsAndInterpolation) {
    Leg leg(Point(0.f, 0.f, 0.f), Point(3.f, 0.f, 0.f));
    leg.to.buildPath(nullptr, 1.f);  // samples at x = 0, 1.5, 3
    leg.to.buildTimes();
    expectPoint(leg.to.positionAt(1.5), 1.5f, 0.f, 0.f);
    expectPoint(leg.to.positionAt(0.75), 0.75f, 0.f, 0.f);
    expectPoint(leg.to.positionAt(-2.0), 0.f, 0.f, 0.f);
    expectPoint(leg.to.positionAt(0.0), 0.f, 0.f, 0.f);
    expectPoint(leg.to.positionAt(3.0), 3.f, 0.f, 0.f);
    expectPoint(leg.to.positionAt(99.0), 3.f, 0.f, 0.f);
}

// Times are built lazily: timesBuilt stays false until the first positionAt, and after it the
// duration is the 2-unit length.
TEST(ObjectStateLookupTest, TimesAreBuiltLazilyOnFirstQuery) {
    ObjectState o(0, nullptr, nullptr);
    o.addWaypoint(Point(0.f, 0.f, 0.f));
    o.addWaypoint(Point(0.f, 2.f, 0.f));
    EXPECT_FALSE(o.timesBuilt());
    expectPoint(o.positionAt(1.0), 0.f, 1.f, 0.f);
    EXPECT_TRUE(o.timesBuilt());
    EXPECT_EQ(o.duration(), 2.0);
}

// A state without samples answers with its set position and a zero duration, and samples() is
// null.
TEST(ObjectStateLookupTest, EmptyOrSingleSampleStatesStayFinite) {
    ObjectState empty(0, nullptr, nullptr);
    empty.setPosition(Point(1.f, 2.f, 3.f));
    EXPECT_EQ(empty.duration(), 0.0);
    expectPoint(empty.positionAt(5.0), 1.f, 2.f, 3.f);
    EXPECT_EQ(empty.samples(), nullptr);

    ObjectState single(0, nullptr, nullptr);
    single.addWaypoint(Point(4.f, 5.f, 6.f));
    single.setDuration(3.0);  // one sample cannot be spread: it stays at time 0
    EXPECT_EQ(single.times()[0], 0.0);
    expectPoint(single.positionAt(1.0), 4.f, 5.f, 6.f);
}

// A post of radius 0.5 at (5, 0, 0) across the way from (0, 0, 0) to (10, 0, 0).
class ObjectStateObstacleTest : public ::testing::Test {
protected:
    // One post with id 1 and radius 0.5 is placed at (5, 0, 0). The map is given only to `to`.
    void SetUp() override {
        map.add(cde::Obstacle(1, cde::Point(5.f, 0.f, 0.f), 0.5f));
        leg.to.setObstacleMap(&map);
    }
    // The map is declared before leg, so it exists before SetUp hands its address to leg.to.
    cde::ObstacleMap map;
    Leg leg{Point(0.f, 0.f, 0.f), Point(10.f, 0.f, 0.f)};
};

TEST_F(ObjectStateObstacleTest, PathStopsShortAndALoopCirclesThePost) {
    // 10 units at density 10 give 100 points. The leg runs through the post, so buildPath returns
    // a new loop state, which this test must delete.
    ObjectState* loop = leg.to.buildPath(nullptr, 10.f);
    ASSERT_NE(loop, nullptr);
    // Waypoints end before the post; the rejected and later points stay only in the path points.
    ASSERT_FALSE(leg.to.waypoints().empty());
    // 4.5 is the post's near edge, centre 5 minus radius 0.5.
    EXPECT_LT(leg.to.waypoints().back().x, 4.5f);
    EXPECT_EQ(leg.to.pathPoints().size(), 100u);

    // The loop keeps the same object index and has the cut-short state as its predecessor.
    EXPECT_TRUE(loop->isLoop());
    EXPECT_EQ(loop->index(), leg.to.index());
    EXPECT_EQ(loop->previous(), &leg.to);
    const auto& ring = loop->waypoints();
    // 63 points are expected. At 0.1 rad steps that is just over the 2π ≈ 6.28 rad of one circuit.
    ASSERT_EQ(ring.size(), 63u);
    // Starts at the ring point nearest to the rejected point (which lies at x ~ 4.5, z = 0): angle pi.
    EXPECT_NEAR(ring.front().x, 4.5f, 0.01f);
    EXPECT_NEAR(ring.front().z, 0.f, 0.06f);
    // Runs once around in ring order: every point is on the circle, consecutive points 0.1 rad apart.
    for (size_t i = 1; i < ring.size(); ++i) {
        EXPECT_NEAR(std::hypot(ring[i].x - 5.f, ring[i].z), 0.5, 1e-5);
        // A 0.1 rad step on a 0.5 radius gives a chord of 2 * 0.5 * sin(0.05) ≈ 0.04998, which is
        // below 0.051.
        EXPECT_LT(cgy::distance(ring[i], ring[i - 1]), 0.051f);
    }
    delete loop;
}

// One circuit takes 50 time units, and the loop's duration of 500000 is 10000 circuits. Height
// drops by 1/200 per unit, so y is -0.05 at t = 10 and -0.3 at t = 60, while x and z repeat.
TEST_F(ObjectStateObstacleTest, LoopLastsFiftyPerCircuitAndSinks) {
    ObjectState* loop = leg.to.buildPath(nullptr, 10.f);
    ASSERT_NE(loop, nullptr);
    loop->buildTimes();
    EXPECT_NEAR(loop->totalTime(), 50.0, 1e-9);
    EXPECT_NEAR(loop->duration(), 500000.0, 1e-3);
    const Point a = loop->positionAt(10.0);
    const Point b = loop->positionAt(60.0);  // one circuit later
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
    EXPECT_NEAR(a.y, -10.0 / 200.0, 1e-6);
    EXPECT_NEAR(b.y, -60.0 / 200.0, 1e-6);
    delete loop;
}

TEST_F(ObjectStateObstacleTest, AcceptedWaypointsAreOutsideEveryObstacle) {
    // A point outside every obstacle is accepted and null is returned.
    EXPECT_EQ(leg.to.addWaypoint(Point(1.f, 0.f, 0.f)), nullptr);
    // (5.2, 7, 0.1) is only about 0.22 from the post's centre in x and z, so it is rejected even
    // at y = 7. addWaypoint returns the obstacle it hit.
    EXPECT_EQ(leg.to.addWaypoint(Point(5.2f, 7.f, 0.1f)), &map.at(0));
    // A rejected point is not appended.
    ASSERT_EQ(leg.to.waypoints().size(), 1u);
    expectPoint(leg.to.waypoints()[0], 1.f, 0.f, 0.f);
}

}  // namespace
