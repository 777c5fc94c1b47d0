// Tests of cgy::DanceChoreography: the chain's names, the staggered landing, obstacle loops, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cde/NimbrelObstacleMap.h"
#include "cgy/DanceChoreography.h"

namespace {

// With an empty map the dance is built from three lead-in states and 100 pond passes, 3 + 100 =
// 103 states, and no pass produces a loop.
TEST(DanceChoreographyTest, EmptyMapGivesOneNamedStatePerPass) {
    cde::ObstacleMap empty;
    cgy::DanceChoreography dance(&empty);
    EXPECT_EQ(dance.name(), "DanceChoreography");
    EXPECT_EQ(dance.objectCount(), 30);
    ASSERT_EQ(dance.stateCount(), 103);
    EXPECT_EQ(dance.state(0)->name(), "Himmel");
    EXPECT_EQ(dance.state(1)->name(), "Stegende");
    EXPECT_EQ(dance.state(2)->name(), "Teich-start");
    // Pass n sits at index 3 + n, so the names run from "Teich-0" at index 3 to "Teich-99" at
    // index 102.
    for (int n = 0; n < 100; ++n) {
        EXPECT_EQ(dance.state(3 + n)->name(), "Teich-" + std::to_string(n));
        EXPECT_TRUE(dance.state(3 + n)->loopIndices().empty());
    }
    // Every light visits its random spots on the water, within the 40 x 40 square at height 0.5.
    for (int k = 0; k < 30; ++k) {
        // Index 50 is pass "Teich-47". Each of the 30 lights must lie inside |x|, |z| <= 20 at
        // exactly height 0.5.
        const cgy::Point p = dance.state(50)->position(k);
        EXPECT_LE(std::fabs(p.x), 20.f);
        EXPECT_LE(std::fabs(p.z), 20.f);
        EXPECT_EQ(p.y, 0.5f);
    }
}

// A null map is passed here, and only the first state's positions are read.
TEST(DanceChoreographyTest, SkyPositionsAreDrawnWithinTheirSpans) {
    cgy::DanceChoreography dance(nullptr);
    for (int k = 0; k < 30; ++k) {
        const cgy::Point p = dance.state(0)->position(k);
        // Every light's x is exactly 200, while y and z may vary within their spans.
        EXPECT_EQ(p.x, 200.f);
        EXPECT_GE(p.y, 0.f);
        EXPECT_LE(p.y, 100.f);
        EXPECT_LE(std::fabs(p.z), 300.f);
    }
    // Not all lights start at the same place.
    EXPECT_NE(dance.state(0)->position(0).z, dance.state(0)->position(1).z);
}

// The landing state staggers the lights by row slot j = k % 15. For example, k = 14 gives m + 140,
// k = 29 also gives j = 14 and so m + 140, and k = 15 gives j = 0 and so m.
TEST(DanceChoreographyTest, PairsLandTenUnitsApartInIndexOrder) {
    cgy::DanceChoreography dance(nullptr);
    cgy::State* landing = dance.state(1);
    const double m = landing->duration(0);
    double smallestWait = 1e30;
    for (int k = 0; k < 30; ++k) {
        const int j = k % 15;
        EXPECT_NEAR(landing->duration(k), m + 10.0 * j, 1e-9) << k;
        // Each light waits in the sky; the slowest of all waits no longer than its row slot.
        const double wait = landing->object(k)->startTime() - 10.0 * j;
        // A light may start later than its slot's 10 * j offset but never earlier.
        EXPECT_GE(wait, -1e-9) << k;
        smallestWait = std::min(smallestWait, wait);
    }
    // A smallest wait of zero means at least one light starts exactly on its slot, with no extra
    // delay.
    EXPECT_NEAR(smallestWait, 0.0, 1e-9);
    EXPECT_NEAR(landing->duration(14), m + 140.0, 1e-9);
    EXPECT_NEAR(landing->duration(29), m + 140.0, 1e-9);
    // Objects 0 and 15 reach the jetty's end together, in their two rows.
    const cgy::Point a = dance.positionAt(0, m), b = dance.positionAt(15, m);
    // Objects 0 and 15 both have j = 0, so at time m they are at the same point except for z =
    // +0.5 and -0.5.
    EXPECT_NEAR(a.z, 0.5f, 1e-5f);
    EXPECT_NEAR(b.z, -0.5f, 1e-5f);
    EXPECT_NEAR(a.y, 1.5f, 1e-5f);
}

// The pond map makes some passes hit posts. From index 3 onward, each state is either a "Teich-"
// pass or a "loop-after-" state named after the state just before it.
TEST(DanceChoreographyTest, PondMapTurnsHitsIntoLoopStatesThatKeepCircling) {
    cde::NimbrelObstacleMap map;
    cgy::DanceChoreography dance(&map);
    ASSERT_EQ(dance.stateCount(), 103);
    int loops = 0;
    for (int i = 3; i < dance.stateCount(); ++i) {
        cgy::State* s = dance.state(i);
        const std::string name = s->name();
        // rfind(prefix, 0) == 0 is a starts-with test, because it searches only at position 0.
        if (name.rfind("loop-after-", 0) != 0) {
            EXPECT_EQ(name.rfind("Teich-", 0), 0u) << name;
            continue;
        }
        ++loops;
        EXPECT_EQ(name, "loop-after-" + dance.state(i - 1)->name());
        ASSERT_FALSE(s->loopIndices().empty()) << name;
        for (int k : s->loopIndices()) {
            cgy::ObjectState* o = s->object(k);
            EXPECT_TRUE(o->isLoop());
            // 500000 is 10000 circuits of the 50-unit loop that ObjectStateTest checks.
            EXPECT_NEAR(o->duration(), 500000.0, 1e-3);
            // The ring lies on a post's circle.
            const cgy::Point p = o->positionAt(12.5);
            const cde::Obstacle* post = map.find(cde::Point(p.x, p.y, p.z));
            ASSERT_NE(post, nullptr) << name << " object " << k;
            EXPECT_NEAR(std::hypot(p.x - post->centre.x, p.z - post->centre.z), 0.5, 1e-3);
        }
    }
    EXPECT_GT(loops, 0);

    // A light caught by its first loop stays there for the rest of the dance, sinking.
    for (int i = 3; i < dance.stateCount(); ++i) {
        cgy::State* s = dance.state(i);
        if (s->loopIndices().empty()) continue;
        const int k = s->loopIndices().front();
        double entered = 0.0;
        // This sums object k's durations over states 1 to i - 1, which gives the time it enters
        // the loop.
        for (int j = 1; j < i; ++j) entered += dance.state(j)->duration(k);
        const cgy::Point p1 = dance.positionAt(k, entered + 1000.5), p2 = dance.positionAt(k, entered + 5000.5);
        EXPECT_NE(map.find(cde::Point(p1.x, p1.y, p1.z)), nullptr);
        EXPECT_NE(map.find(cde::Point(p2.x, p2.y, p2.z)), nullptr);
        // The two samples are 4000 time units apart. At a sink rate of 1/200 per unit that is a
        // drop of 20, and both points are still on a post.
        EXPECT_NEAR(p1.y - p2.y, 4000.0 / 200.0, 1e-3);
        // Only the first loop state found is checked.
        break;
    }
}

// Two dances built from the same map must match bit for bit. EXPECT_EQ on floats compares exact
// values at five times for all 30 lights.
TEST(DanceChoreographyTest, EveryRunIsTheSame) {
    cde::NimbrelObstacleMap map;
    cgy::DanceChoreography a(&map), b(&map);
    ASSERT_EQ(a.stateCount(), b.stateCount());
    for (int i = 0; i < a.stateCount(); ++i) EXPECT_EQ(a.state(i)->name(), b.state(i)->name());
    for (int k = 0; k < 30; ++k)
        for (double t : {0.0, 300.0, 700.0, 2000.0, 9000.0}) {
            const cgy::Point p = a.positionAt(k, t), q = b.positionAt(k, t);
            EXPECT_EQ(p.x, q.x);
            EXPECT_EQ(p.y, q.y);
            EXPECT_EQ(p.z, q.z);
        }
}

}  // namespace
