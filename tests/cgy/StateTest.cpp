// Tests of cgy::State: chaining, forwarding, loop states made from obstacle hits, duration helpers.
#include <gtest/gtest.h>

#include <memory>

#include "cde/ObstacleMap.h"
#include "cgy/State.h"

namespace {

using cgy::Point;
using cgy::State;

TEST(StateTest, ChainsObjectStatesToThePreviousState) {
    State first(3, "A", nullptr);
    State second(3, "B", &first);
    EXPECT_EQ(second.name(), "B");
    EXPECT_EQ(second.previous(), &first);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first.object(i)->previous(), nullptr);
        // Object i of a chained state points back at object i of the previous state, and it knows
        // both its own index and the state that holds it.
        EXPECT_EQ(second.object(i)->previous(), first.object(i));
        EXPECT_EQ(second.object(i)->index(), i);
        EXPECT_EQ(second.object(i)->owner(), &second);
    }
    EXPECT_FALSE(second.isHold());
    second.setHold(true);
    EXPECT_TRUE(second.isHold());
    // Indices outside the state are answered harmlessly.
    EXPECT_EQ(second.object(3), nullptr);
    EXPECT_EQ(second.object(-1), nullptr);
    // An index past the last object reads as a duration of 0.0 instead of failing, just as
    // object() gives null for it.
    EXPECT_EQ(second.duration(7), 0.0);
}

TEST(StateTest, FirstStateBuildsNothing) {
    State first(2, "A", nullptr);
    first.setPosition(0, Point(1.f, 1.f, 1.f));
    // With no previous state, buildPaths yields no loop state, and the objects get no path points
    // even though a position was set.
    EXPECT_EQ(first.buildPaths(nullptr, 10.f), nullptr);
    EXPECT_TRUE(first.object(0)->pathPoints().empty());
}

TEST(StateTest, ObjectsAtRestGetTwoWaypointsAndCanBeTimed) {
    State first(2, "A", nullptr);
    State second(2, "B", &first);
    for (int i = 0; i < 2; ++i) {
        first.setPosition(i, Point(i, 0.f, 0.f));
        second.setPosition(i, Point(i, 0.f, 0.f));
    }
    // Every object stands at the same point in both states, and with no obstacle map set no loop
    // state comes back.
    EXPECT_EQ(second.buildPaths(nullptr, 10.f), nullptr);
    second.buildTimes(true);
    second.setDuration(3.0);
    for (int i = 0; i < 2; ++i) {
        // Even an object that does not move gets two samples, and setDuration then gives every
        // object the same duration.
        EXPECT_EQ(second.object(i)->sampleCount(), 2);
        EXPECT_EQ(second.duration(i), 3.0);
    }
}

TEST(StateTest, EqualizeDurationsUsesTheShortest) {
    State first(3, "A", nullptr);
    State second(3, "B", &first);
    const float lengths[] = {4.f, 2.f, 6.f};
    // The previous state's positions are left unset, and the test reads each object's way as
    // lengths[i] units long.
    for (int i = 0; i < 3; ++i) second.setPosition(i, Point(lengths[i], 0.f, 0.f));
    second.buildPaths(nullptr, 1.f);
    second.buildTimes();
    second.equalizeDurations();
    // The shortest way is object 1's 2 units, so all three durations become 2.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(second.duration(i), 2.0, 1e-6);
    // Object 2 is halfway through its 2 time units at time 1, so it stands at half of its 6 units.
    EXPECT_NEAR(second.positionAt(2, 1.0).x, 3.f, 1e-5);  // object 2 now covers 6 units in 2
}

// Four objects crossing from z = -5 to z = +5; posts stand in the way of objects 1 and 3 only.
class StateLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The posts sit on z = 0 at x = 1 and x = 3 with radius 0.5. Only the second state gets
        // the map, so only its paths can hit them.
        map.add(cde::Obstacle(1, cde::Point(1.f, 0.f, 0.f), 0.5f));
        map.add(cde::Obstacle(1, cde::Point(3.f, 0.f, 0.f), 0.5f));
        for (int i = 0; i < 4; ++i) {
            first.setPosition(i, Point(i, 0.f, -5.f));
            second.setPosition(i, Point(i, 0.f, 5.f));
        }
        second.setObstacleMap(&map);
    }
    cde::ObstacleMap map;
    // first is declared before second, so it is built before second takes its address as the
    // previous state.
    State first{4, "Start", nullptr};
    State second{4, "Cross", &first};
};

TEST_F(StateLoopTest, HitsShareOneLoopStateListingTheirIndices) {
    // The loop state that buildPaths returns goes into a unique_ptr, so the test owns it and
    // deletes it.
    std::unique_ptr<State> loop(second.buildPaths(nullptr, 10.f));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->name(), "loop-after-Cross");
    EXPECT_EQ(loop->previous(), &second);
    // Both blocked objects are gathered into one loop state, listed by ascending index, rather
    // than one state each.
    EXPECT_EQ(loop->loopIndices(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(loop->object(1)->isLoop());
    EXPECT_TRUE(loop->object(3)->isLoop());
    EXPECT_FALSE(loop->object(0)->isLoop());
    // A free object in the loop state still chains to its own object in the Cross state.
    EXPECT_EQ(loop->object(0)->previous(), second.object(0));
    // The objects that passed freely have their full way; the others stop before the post.
    EXPECT_NEAR(second.object(0)->waypoints().back().z, 5.f, 1e-5f);
    // The post's near edge is at z = -0.5 (centre 0, radius 0.5), and the blocked way ends before
    // it.
    EXPECT_LT(second.object(1)->waypoints().back().z, -0.5f);
}

TEST_F(StateLoopTest, LoopObjectsKeepTheirRingWhenTheLoopStateBuildsPaths) {
    std::unique_ptr<State> loop(second.buildPaths(nullptr, 10.f));
    ASSERT_NE(loop, nullptr);
    // Every object is given z = 9 as its target in the loop state, including the looping ones.
    for (int i = 0; i < 4; ++i) loop->setPosition(i, Point(i, 0.f, 9.f));
    const size_t ringSize = loop->object(1)->waypoints().size();
    EXPECT_EQ(loop->buildPaths(nullptr, 10.f), nullptr);  // the loop state has no map
    // The looping object's waypoints keep their count, and it gets no path points.
    EXPECT_EQ(loop->object(1)->waypoints().size(), ringSize);
    EXPECT_EQ(loop->object(1)->pathPoints().size(), 0u);
    loop->buildTimes();
    EXPECT_NEAR(loop->duration(1), 500000.0, 1e-3);
    EXPECT_NEAR(loop->duration(0), 4.0, 1e-4);  // from z = 5 to z = 9
}

TEST_F(StateLoopTest, WithoutMapNoLoopIsMade) {
    // The map is taken away before paths are built, so object 1 runs its whole way to z = 5 and no
    // loop state is made.
    second.setObstacleMap(nullptr);
    EXPECT_EQ(second.buildPaths(nullptr, 10.f), nullptr);
    EXPECT_NEAR(second.object(1)->waypoints().back().z, 5.f, 1e-5f);
}

}  // namespace
