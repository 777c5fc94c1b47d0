// Title box spin/rest cycle and progress rows.
#include <gtest/gtest.h>

#include <vector>

#include "scn/TitleLogic.h"

namespace {

// Runs the box with a fixed frame time until it has finished or maxFrames passed; records
// the label pair and spin count each time the pair changes.
struct Trace {
    std::vector<std::pair<int, int>> pairs;
    int frames = 0;
};

Trace run(double frameMs, int maxFrames, int blankLabel = 10) {
    scn::BoxSpin box(blankLabel);
    Trace t;
    std::pair<int, int> last(box.upperLabel, box.lowerLabel);
    for (; t.frames < maxFrames && box.spinPhase != 2; ++t.frames) {
        box.step(frameMs);
        std::pair<int, int> now(box.upperLabel, box.lowerLabel);
        if (now != last) t.pairs.push_back(now);
        last = now;
    }
    return t;
}

}  // namespace

TEST(TitleBox, FastFramesShowEveryPairInOrderAndFinishAfterFiveSpins) {
    Trace t = run(10.0, 100000);
    const std::vector<std::pair<int, int>> expected = {{11, 10}, {12, 13}, {14, 15}, {16, 17}, {18, 19}};
    EXPECT_EQ(t.pairs, expected);
    EXPECT_LT(t.frames, 100000);
    // The box's labels move with its blank when the label table grows ahead of it.
    const std::vector<std::pair<int, int>> moved = {{12, 11}, {13, 14}, {15, 16}, {17, 18}, {19, 20}};
    EXPECT_EQ(run(10.0, 100000, 11).pairs, moved);
}

// Every pair once per turn, in order, whatever the frame rate; at high rates each pair after
// the first turns up on the frame that brings the box into the far zone, as it always did.
TEST(TitleBox, EveryPairShowsOncePerTurnAtAnyFrameRate) {
    const std::vector<std::pair<int, int>> expected = {{11, 10}, {12, 13}, {14, 15}, {16, 17}, {18, 19}};
    struct Case {
        const char* name;
        double frameMs;
        int longAt;      // one frame of longMs: 0 none, 1 the first, 2 just before a far zone
        double longMs;
    } const cases[] = {
        {"144 Hz", 1000.0 / 144.0, 0, 0},  {"60 Hz", 1000.0 / 60.0, 0, 0},
        {"30 Hz", 1000.0 / 30.0, 0, 0},    {"10 Hz", 100.0, 0, 0},
        {"a 2 s first frame", 1000.0 / 144.0, 1, 2000.0},
        {"a 300 ms frame before the third far zone", 1000.0 / 144.0, 2, 300.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scn::BoxSpin box;
        std::vector<std::pair<int, int>> shown;
        std::pair<int, int> last(box.upperLabel, box.lowerLabel);
        bool longDone = c.longAt == 0;
        for (int frame = 0; frame < 100000 && box.spinPhase != 2; ++frame) {
            const int spinBefore = box.spinCount;
            bool isLong = false;
            if (!longDone && (c.longAt == 1 || (box.spinPhase == 0 && box.spinCount == 2 &&
                                                box.spinAngle > 1600.f))) {
                isLong = longDone = true;
            }
            box.step(isLong ? c.longMs : c.frameMs);
            const std::pair<int, int> now(box.upperLabel, box.lowerLabel);
            if (now != last) {
                shown.push_back(now);
                EXPECT_EQ(box.spinCount, spinBefore);  // changed within a turn, not at its end
                if (c.frameMs < 10.0 && !isLong && shown.size() > 1) {
                    EXPECT_GT(box.depth(), 1200.f / 7.f);
                }
            }
            last = now;
        }
        EXPECT_TRUE(longDone);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(box.spinPhase, 2);
    }
}

TEST(TitleBox, PhasesCycleAndStopAtZeroDegrees) {
    scn::BoxSpin box;
    int phaseChanges = 0;
    int last = box.spinPhase;
    for (int i = 0; i < 200000 && box.spinPhase != 2; ++i) {
        box.step(16.0);
        if (box.spinPhase != last) ++phaseChanges;
        last = box.spinPhase;
        ASSERT_LE(box.spinAngle, 3600.f + 200.f);
    }
    EXPECT_EQ(box.spinPhase, 2);
    EXPECT_EQ(box.spinCount, 5);
    EXPECT_EQ(phaseChanges, 9);  // 0->1 four times, 1->0 four times, then 0->2
    const float angle = box.spinAngle;
    box.step(16.0);
    EXPECT_EQ(box.spinAngle, angle);
    EXPECT_FLOAT_EQ(box.depth(), 0.f);
}

TEST(TitleBox, DepthPeaksAtTheFarthestPoint) {
    scn::BoxSpin box;
    EXPECT_FLOAT_EQ(box.depth(), 180.f);
    box.spinAngle = 900.f;
    EXPECT_FLOAT_EQ(box.depth(), 90.f);
    box.spinAngle = 3600.f;
    EXPECT_FLOAT_EQ(box.depth(), 0.f);
}

TEST(TitleProgress, RowsStartAt30AndStep15) {
    const int expected[7] = {30, 45, 60, 75, 90, 105, 120};
    for (int row = 0; row < 7; ++row) EXPECT_EQ(scn::progressRowY(row), expected[row]) << row;
}
