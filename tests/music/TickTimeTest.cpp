// ticksToMs over no, one and several tempo changes, including ticks before the first change.
#include <gtest/gtest.h>

#include "music/TickTime.h"

namespace {

TEST(TicksToMs, WithoutTempoChangesIsZero) {
    EXPECT_EQ(ticksToMs(960, nullptr, 0, 480), 0.0);
}

struct TickCase {
    int tick;
    double expectedMs;
};

TEST(TicksToMs, FollowsTheTempoChangesInFileOrder) {
    // 480 ticks per quarter: 0.5 s quarters from tick 480, 0.25 s from 960, 1 s from 1440.
    const TempoChange changes[] = {{480, 500000}, {960, 250000}, {1440, 1000000}};
    const TickCase cases[] = {
        {0, -500.0},      // before the first change: first tempo, negative time
        {480, 0.0},
        {720, 250.0},
        {960, 500.0},     // on a change: the earlier tempo up to it
        {1200, 625.0},
        {1440, 750.0},
        {1920, 1750.0},   // beyond the last change
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.tick);
        EXPECT_DOUBLE_EQ(ticksToMs(c.tick, changes, 3, 480), c.expectedMs);
    }
}

}  // namespace
