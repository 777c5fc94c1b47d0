// Tests of cgy::Choreography: time lookup across states, start offset, hold lookup and debug drawing.
#include <gtest/gtest.h>

#include <vector>

#include "cgy/Choreography.h"
#include "cgy/DebugDrawer.h"

namespace {

using cgy::Point;

// A choreography whose states are given as explicit waypoint lists per object.
class HandChoreography : public cgy::Choreography {
public:
    explicit HandChoreography(int objects) { setObjectCount(objects); }
    // Appends a state; waypoints[k] are object k's waypoints (timed by arc length).
    cgy::State* add(const char* name, const std::vector<std::vector<Point>>& waypoints, bool hold = false) {
        cgy::State* s = newState(name);
        for (size_t k = 0; k < waypoints.size(); ++k) {
            for (const Point& p : waypoints[k]) s->object(static_cast<int>(k))->addWaypoint(p);
            s->object(static_cast<int>(k))->buildTimes();
        }
        s->setHold(hold);
        appendState(s);
        return s;
    }
};

void expectPoint(const Point& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

// Object 0: state 1 runs x 0..2 (2 units), state 2 jumps to y = 5 and runs to y = 8 (3 units).
// Object 1 runs twice as far in each state.
class TwoStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        c.add("start", {{Point(0.f, 0.f, 0.f)}, {Point(0.f, 0.f, 0.f)}});
        c.add("one", {{Point(0.f, 0.f, 0.f), Point(2.f, 0.f, 0.f)}, {Point(0.f, 0.f, 0.f), Point(4.f, 0.f, 0.f)}},
              true);
        c.add("two", {{Point(0.f, 5.f, 0.f), Point(0.f, 8.f, 0.f)}, {Point(0.f, 5.f, 0.f), Point(0.f, 11.f, 0.f)}});
    }
    HandChoreography c{2};
};

TEST_F(TwoStateTest, StateEndBelongsToThatState) {
    expectPoint(c.positionAt(0, 2.0), 2.f, 0.f, 0.f);  // end of "one", not the start of "two"
    expectPoint(c.positionAt(0, 2.0 + 1e-9), 0.f, 5.f, 0.f);
    expectPoint(c.positionAt(0, 3.5), 0.f, 6.5f, 0.f);
    expectPoint(c.positionAt(1, 4.0), 4.f, 0.f, 0.f);  // object 1 follows its own durations
    expectPoint(c.positionAt(1, 7.0), 0.f, 8.f, 0.f);
}

TEST_F(TwoStateTest, BeforeStartAndAfterEnd) {
    expectPoint(c.positionAt(0, -3.0), 0.f, 0.f, 0.f);
    EXPECT_DOUBLE_EQ(c.duration(0), 5.0);
    EXPECT_DOUBLE_EQ(c.duration(1), 10.0);
    expectPoint(c.positionAt(0, 5.0), 0.f, 8.f, 0.f);
    expectPoint(c.positionAt(0, 500.0), 0.f, 8.f, 0.f);
}

TEST_F(TwoStateTest, StartOffsetDelaysEverything) {
    c.setStartOffset(50.0);
    expectPoint(c.positionAt(0, 49.0), 0.f, 0.f, 0.f);
    expectPoint(c.positionAt(0, 50.0), 0.f, 0.f, 0.f);
    expectPoint(c.positionAt(0, 51.0), 1.f, 0.f, 0.f);
    EXPECT_DOUBLE_EQ(c.duration(0), 55.0);
    expectPoint(c.positionAt(0, c.duration(0)), 0.f, 8.f, 0.f);
}

TEST_F(TwoStateTest, HoldLookupUsesObjectZeroWithoutOffset) {
    c.setStartOffset(50.0);
    EXPECT_TRUE(c.isHoldAt(-1.0));
    EXPECT_TRUE(c.isHoldAt(2.0));
    EXPECT_FALSE(c.isHoldAt(2.5));  // object 1 would still be in "one"
    EXPECT_FALSE(c.isHoldAt(51.0));
}

TEST(ChoreographyTest, SingleStateAnswersItselfAndNoStateAnswersTheOrigin) {
    HandChoreography one(1);
    one.add("only", {{Point(1.f, 0.f, 0.f), Point(3.f, 0.f, 0.f)}}, true);
    expectPoint(one.positionAt(0, 1.0), 2.f, 0.f, 0.f);
    EXPECT_TRUE(one.isHoldAt(100.0));
    EXPECT_EQ(one.duration(0), 0.0);

    HandChoreography none(1);
    expectPoint(none.positionAt(0, 1.0), 0.f, 0.f, 0.f);
    EXPECT_FALSE(none.isHoldAt(1.0));
}

struct RecordingDrawer : cgy::DebugDrawer {
    int depth = 0;
    std::vector<double> radii;
    std::vector<Point> at;
    float x = 0, y = 0, z = 0;
    void pushMatrix() override { ++depth; }
    void translate(float dx, float dy, float dz) override {
        x = dx;
        y = dy;
        z = dz;
    }
    void solidSphere(double r, int slices, int stacks) override {
        EXPECT_EQ(depth, 1);
        EXPECT_EQ(slices, 20);
        EXPECT_EQ(stacks, 10);
        radii.push_back(r);
        at.push_back(Point(x, y, z));
    }
    void popMatrix() override { --depth; }
};

TEST(ChoreographyDebugTest, DrawsStartsAndEveryStepThSample) {
    HandChoreography c(1);
    c.add("start", {{Point(0.f, 0.f, 0.f)}});
    c.add("run", {{Point(0.f, 0.f, 0.f), Point(1.f, 0.f, 0.f), Point(2.f, 0.f, 0.f), Point(3.f, 0.f, 0.f),
                   Point(4.f, 0.f, 0.f)}});
    c.drawDebug(0, 2);  // no drawer: nothing happens

    RecordingDrawer d;
    c.setDebugDrawer(&d);
    c.drawDebug(0, 2);
    // start: big + its one sample; run: big + samples 0, 2, 4.
    EXPECT_EQ(d.radii, (std::vector<double>{0.2, 0.1, 0.2, 0.1, 0.1, 0.1}));
    EXPECT_EQ(d.at[5].x, 4.f);
    EXPECT_EQ(d.depth, 0);

    RecordingDrawer every;
    c.setDebugDrawer(&every);
    c.drawDebug(0, 0);  // a step below 1 draws every sample instead of never ending
    EXPECT_EQ(every.radii.size(), 2u + 1u + 5u);
}

}  // namespace
