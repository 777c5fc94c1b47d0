// Pond wisp turning: swing, rest, swing back, rest, only while the wisp holds.
#include <gtest/gtest.h>

#include <vector>

#include "scn/PondTurnLogic.h"

TEST(PondTurn, CyclesThroughTheFourPhasesWhileHolding) {
    int state = 0;
    float angle = 0.f, pause = 0.f;
    std::vector<int> order = {0};
    float maxAngle = 0.f, minAngleAfterSwing = 90.f;
    double t = 0.0;
    for (int frame = 0; frame < 2000 && order.size() < 5; ++frame, t += 15.0) {
        scn::stepTurn(true, t, t + 15.0, state, angle, pause);
        if (state != order.back()) order.push_back(state);
        maxAngle = std::max(maxAngle, angle);
        if (order.size() >= 3) minAngleAfterSwing = std::min(minAngleAfterSwing, angle);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(maxAngle, 90.f);  // each count stops at its bound
    EXPECT_EQ(minAngleAfterSwing, 0.f);
}

TEST(PondTurn, LongFramesKeepTheAngleWithinItsBounds) {
    // Frames of a jump ahead (1 s each) used to carry the angle far past 90; the next step grew
    // with the square of that distance until the angle became infinite, then NaN.
    int state = 0;
    float angle = 10.f, pause = 0.f;
    std::vector<int> order = {0};
    for (int frame = 0; frame < 40; ++frame) {
        scn::stepTurn(true, frame * 1000.0, (frame + 1) * 1000.0, state, angle, pause);
        ASSERT_TRUE(angle >= 0.f && angle <= 90.f) << "frame " << frame << ": " << angle;
        ASSERT_TRUE(pause >= 0.f && pause <= 90.f) << "frame " << frame << ": " << pause;
        if (state != order.back()) order.push_back(state);
    }
    EXPECT_GE(order.size(), 9u);  // still cycles through the four phases
}

TEST(PondTurn, SwingIsFastestMidwayAndStillWhileNotHolding) {
    const struct {
        float angle;
        float expectedStep;  // degrees for 15 ms
    } cases[] = {{0.f, 1.f}, {45.f, 1.f + 1.0125f * 1.0125f}, {90.f, 1.f}};
    for (const auto& c : cases) {
        int state = 0;
        float angle = c.angle, pause = 0.f;
        if (c.angle >= 90.f) {
            state = 2;  // on the way back
            scn::stepTurn(true, 0.0, 15.0, state, angle, pause);
            EXPECT_NEAR(c.angle - angle, c.expectedStep, 1e-4) << c.angle;
        } else {
            scn::stepTurn(true, 0.0, 15.0, state, angle, pause);
            EXPECT_NEAR(angle - c.angle, c.expectedStep, 1e-4) << c.angle;
        }
    }
    int state = 0;
    float angle = 30.f, pause = 5.f;
    scn::stepTurn(false, 0.0, 1000.0, state, angle, pause);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(angle, 30.f);
    EXPECT_EQ(pause, 5.f);
}
