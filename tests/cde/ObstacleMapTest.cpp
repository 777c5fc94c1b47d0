// Tests of cde::ObstacleMap search order and the pond's map of jetty posts.
#include <gtest/gtest.h>

#include "cde/NimbrelObstacleMap.h"
#include "cde/ObstacleMap.h"

namespace {

// With an empty map find returns null. Search follows insertion order: (0.7, 3, 0) lies within
// radius 1 of both the first centre (0.7 away) and the overlapping second (0.2 away), and the
// first wins. (1.3, 0, 0) is 1.3 from the first and 0.8 from the second, so only the second holds
// it. The y of 3 does not keep the point out.
TEST(ObstacleMapTest, FindReturnsFirstContainingObstacleOrNull) {
    cde::ObstacleMap map;
    EXPECT_EQ(map.find(cde::Point(0.f, 0.f, 0.f)), nullptr);
    map.add(cde::Obstacle(1, cde::Point(0.f, 0.f, 0.f), 1.f));
    map.add(cde::Obstacle(1, cde::Point(0.5f, 0.f, 0.f), 1.f));  // overlaps the first
    map.add(cde::Obstacle(1, cde::Point(10.f, 0.f, 0.f), 1.f));
    EXPECT_EQ(map.find(cde::Point(0.7f, 3.f, 0.f)), &map.at(0));
    EXPECT_EQ(map.find(cde::Point(1.3f, 0.f, 0.f)), &map.at(1));
    EXPECT_EQ(map.find(cde::Point(10.f, 0.f, 0.9f)), &map.at(2));
    EXPECT_EQ(map.find(cde::Point(5.f, 0.f, 0.f)), nullptr);
}

// The map keeps its own copy at add time: growing the caller's radius to 100 afterwards leaves the
// stored radius at 1, so a point 5 away stays outside.
TEST(ObstacleMapTest, AnObstacleChangedAfterAddingDoesNotMoveTheMapsWalls) {
    cde::ObstacleMap map;
    cde::Obstacle o(1, cde::Point(0.f, 0.f, 0.f), 1.f);
    map.add(o);
    o.radius = 100.f;  // the caller reuses its obstacle
    EXPECT_NE(map.find(cde::Point(0.5f, 0.f, 0.f)), nullptr);
    EXPECT_EQ(map.find(cde::Point(5.f, 0.f, 0.f)), nullptr);
}

// Posts come in pairs sharing an x, 2.8 apart from 0.8 to 17.6; the even index of a pair sits at z
// = 1.1 and the odd one at z = -1.1.
TEST(NimbrelObstacleMapTest, HoldsFourteenPostsInOrder) {
    const cde::NimbrelObstacleMap map;
    ASSERT_EQ(map.count(), 14);
    const float xs[] = {0.8f, 3.6f, 6.4f, 9.2f, 12.0f, 14.8f, 17.6f};
    for (int i = 0; i < 14; ++i) {
        const cde::Obstacle& o = map.at(i);
        EXPECT_EQ(o.kind, 1);
        EXPECT_NEAR(o.centre.x, xs[i / 2], 1e-5) << i;
        EXPECT_EQ(o.centre.y, 0.5f);
        EXPECT_EQ(o.centre.z, i % 2 == 0 ? 1.1f : -1.1f) << i;
        EXPECT_EQ(o.radius, 0.5f);
        EXPECT_EQ(o.bounds[0], -1.f);
        EXPECT_EQ(o.bounds[1], 1.f);
        EXPECT_EQ(o.bounds[2], -1.f);
        EXPECT_EQ(o.bounds[3], 1.f);
    }
    // Between the posts the lights pass freely.
    EXPECT_EQ(map.find(cde::Point(2.2f, 0.5f, 1.1f)), nullptr);
    // 0.3 from post 13's centre in x and z, within its 0.5 radius; the height of 9 does not
    // matter.
    EXPECT_EQ(map.find(cde::Point(17.6f, 9.f, -1.4f)), &map.at(13));
}

}  // namespace
