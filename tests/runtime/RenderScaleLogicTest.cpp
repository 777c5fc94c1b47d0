// Render scale: the ladder, and how the scale follows synthetic frame-time series of a picture
// whose cost has a fixed part and a part that goes with its area.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/RenderScaleLogic.h"

namespace {

// A frame's time (ms) at scale s: fixed + area x s^2, plus upscale below 1 (the pass that scales
// the picture up), times 1 + noise x u, u uniform in -1..1 from a fixed generator; one frame of
// spikeMs at spikeAtMs of the run when spikeMs > 0.
struct Load {
    double fixed, area, noise;
    double spikeAtMs = -1.0, spikeMs = 0.0;
    double upscale = 0.0;
};

struct Played {
    std::vector<double> changeAtMs;  // run time of each change
    double finalScale = 1.0;
    double lowestScale = 1.0;
};

// Feeds frames of load for seconds, starting from the controller's present scale.
Played play(rt::RenderScaleLogic& logic, const Load& load, double seconds) {
    Played run;
    uint32_t seed = 12345u;
    double t = 0.0;
    bool spiked = false;
    while (t < seconds * 1000.0) {
        seed = seed * 1103515245u + 12345u;
        const double u = static_cast<double>((seed >> 8) & 0xffff) / 32767.5 - 1.0;
        const double s = logic.scale();
        const double up = s < 1.0 ? load.upscale : 0.0;
        double ms = (load.fixed + load.area * s * s + up) * (1.0 + load.noise * u);
        if (load.spikeMs > 0.0 && !spiked && t >= load.spikeAtMs) {
            ms = load.spikeMs;
            spiked = true;
        }
        t += ms;
        if (logic.addFrame(ms)) run.changeAtMs.push_back(t);
        run.lowestScale = std::min(run.lowestScale, logic.scale());
    }
    run.finalScale = logic.scale();
    return run;
}

// Feeds a controller frame by frame, keeping the run's clock (ms).
struct Feeder {
    rt::RenderScaleLogic& logic;
    double clock = 0.0;
    // n frames of fixed + area x s^2 (+ upscale below 1) ms at the scale s of each.
    void frames(int n, double fixed, double area, double upscale) {
        for (int i = 0; i < n; ++i) {
            const double s = logic.scale();
            one(fixed + area * s * s + (s < 1.0 ? upscale : 0.0));
        }
    }
    void one(double ms) {
        clock += ms;
        logic.addFrame(ms);
    }
};

// Changes per minute after the first settleS seconds of a run of seconds.
double changesPerMinute(const Played& run, double settleS, double seconds) {
    int n = 0;
    for (double at : run.changeAtMs)
        if (at >= settleS * 1000.0) ++n;
    return n * 60.0 / (seconds - settleS);
}

TEST(RenderScale, LadderStepsAtLeastTenPercentDownToTheLowestScale) {
    for (double lowest : {0.25, 0.5, 0.6, 0.71, 0.95, 1.0}) {
        rt::RenderScaleSettings settings;
        settings.minScale = lowest;
        const rt::RenderScaleLogic logic(settings);
        EXPECT_DOUBLE_EQ(1.0, logic.scaleAt(0)) << lowest;
        // Above 0.9 there is no step of 10 %: the scale stays whole.
        EXPECT_DOUBLE_EQ(lowest > 0.9 ? 1.0 : lowest, logic.scaleAt(logic.levels() - 1)) << lowest;
        for (int k = 1; k < logic.levels(); ++k)
            EXPECT_LE(logic.scaleAt(k), 0.9 * logic.scaleAt(k - 1)) << lowest << " level " << k;
    }
    EXPECT_EQ(7, rt::RenderScaleLogic().levels());  // 1, 0.89, 0.79, 0.71, 0.63, 0.56, 0.5
}

TEST(RenderScale, AntialiasingIsTheFirstStepDownAndTheLastStepUp) {
    rt::RenderScaleSettings settings;
    settings.antialiasStep = true;
    rt::RenderScaleLogic logic(settings);
    // One level more than without: the whole picture anti-aliased, then without.
    ASSERT_EQ(8, logic.levels());
    EXPECT_TRUE(logic.antialiased());
    EXPECT_DOUBLE_EQ(1.0, logic.scaleAt(1));
    EXPECT_DOUBLE_EQ(0.5, logic.scaleAt(logic.levels() - 1));

    Feeder feed{logic};
    // n frames of 4 ms + area x s^2 (ms), anti-aliasing adding 30 %.
    const auto run = [&](int n, double area) {
        for (int i = 0; i < n; ++i) {
            const double s = logic.scale();
            feed.one((logic.antialiased() ? 1.3 : 1.0) * (4.0 + area * s * s));
        }
    };
    // Far too slow: the first drop gives anti-aliasing up and nothing else, however late.
    while (logic.antialiased()) run(1, 60.0);
    EXPECT_DOUBLE_EQ(1.0, logic.scale());

    // Late without it too: the scale goes down (to 0.89, where 16.6 ms fit).
    rt::RenderScaleLogic settling(settings);
    Feeder settle{settling};
    for (int i = 0; i < 300; ++i) {
        const double s = settling.scale();
        settle.one((settling.antialiased() ? 1.3 : 1.0) * (4.0 + 16.0 * s * s));
    }
    EXPECT_NEAR(settling.scale(), 0.89, 0.01);
    // Spare time: whole without anti-aliasing first (the area estimate alone would go straight
    // to the top), anti-aliasing only from there.
    bool wholeFirst = false;
    for (int i = 0; i < 3000 && !settling.antialiased(); ++i) {
        const double s = settling.scale();
        settle.one((settling.antialiased() ? 1.3 : 1.0) * (4.0 + 7.0 * s * s));
        wholeFirst = wholeFirst || (settling.scale() == 1.0 && !settling.antialiased());
    }
    EXPECT_TRUE(settling.antialiased());
    EXPECT_TRUE(wholeFirst);
}

TEST(RenderScale, FollowsFrameTimesAndSettles) {
    struct Case {
        const char* name;
        Load load;
        double seconds;
        double lowestAtLeast, highestFinal, lowestFinal;  // scale bounds
        double maxChangesPerMinute;                       // after the first 5 s
    };
    const Case cases[] = {
        // Fast: 8 ms at full size; nothing to do.
        {"steady fast", {3.0, 5.0, 0.0}, 60, 1.0, 1.0, 1.0, 0.0},
        // Slow: 40 ms at full size, 13 ms at half: the highest level not late (0.63: 18.3 ms,
        // within the budget's 10 % of slack).
        {"steady slow", {4.0, 36.0, 0.0}, 60, 0.5, 0.64, 0.62, 0.0},
        // Slow with jitter: as above, never bouncing.
        {"slow and noisy", {4.0, 36.0, 0.25}, 120, 0.5, 0.64, 0.5, 2.0},
        // Around the budget: 18.5 ms at full size, +-30 % from frame to frame.
        {"noisy around the budget", {2.5, 16.0, 0.3}, 180, 0.7, 1.0, 0.7, 6.0},
        // Mostly a fixed cost: down while a step makes frames a few per cent faster, then it
        // stays, but for a retry of the last step (2 % faster, within the noise) after 10 s.
        {"fixed cost", {20.0, 8.0, 0.05}, 60, 0.5, 0.8, 0.5, 2.0},
        // Late, but the scaling pass costs more than the smaller picture saves (a busy host's
        // title): the drop is taken back, the scale stays whole, and the retries are rare.
        {"scaling does not pay", {25.0, 2.0, 0.1, -1.0, 0.0, 8.0}, 60, 0.5, 1.0, 1.0, 6.0},
        // One frame of half a second in a fast scene (a scene start): no change.
        {"single spike", {3.0, 5.0, 0.05, 5000.0, 500.0}, 30, 1.0, 1.0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        rt::RenderScaleLogic logic;
        const Played run = play(logic, c.load, c.seconds);
        EXPECT_GE(run.lowestScale, c.lowestAtLeast - 1e-9) << c.name;
        EXPECT_LE(run.finalScale, c.highestFinal + 1e-9) << c.name;
        EXPECT_GE(run.finalScale, c.lowestFinal - 1e-9) << c.name;
        EXPECT_LE(changesPerMinute(run, 5.0, c.seconds), c.maxChangesPerMinute) << c.name;
    }
}

TEST(RenderScale, DropsWithinASecondAndClimbsOnlyAfterSpareSeconds) {
    rt::RenderScaleLogic logic;
    // 60 ms a frame at full size: the first drop comes after one window, well within a second.
    const Played slow = play(logic, {4.0, 56.0, 0.0}, 1.0);
    ASSERT_FALSE(slow.changeAtMs.empty());
    EXPECT_LT(slow.changeAtMs.front(), 1000.0);
    EXPECT_LE(slow.finalScale, 0.56);
    // The scene turns light (4 ms): no climb before the spare time has lasted; then back up in
    // at most two steps.
    const Played light = play(logic, {2.0, 2.0, 0.0}, 10.0);
    ASSERT_FALSE(light.changeAtMs.empty());
    EXPECT_GE(light.changeAtMs.front(), 2000.0);
    EXPECT_DOUBLE_EQ(1.0, light.finalScale);
    EXPECT_LE(light.changeAtMs.size(), 2u);
}

TEST(RenderScale, ClimbThatRunsLateDoublesTheWaitBeforeTheNext) {
    rt::RenderScaleLogic logic;
    play(logic, {4.0, 56.0, 0.0}, 2.0);  // down
    const int low = logic.level();
    ASSERT_GT(low, 0);
    // Light enough to climb, then late again at once: the climb is taken back and the next
    // waits twice as long.
    while (logic.level() == low) logic.addFrame(10.0);
    const double wait = logic.upAfterMs();
    while (logic.level() < low) logic.addFrame(60.0);
    EXPECT_DOUBLE_EQ(2.0 * wait, logic.upAfterMs());
}

// A heavy scene brought down to a low scale, whose climbs ran late at once twice (the wait
// before a climb doubled twice), settled again.
void heavySceneWithFailedClimbs(rt::RenderScaleLogic& logic) {
    play(logic, {4.0, 56.0, 0.0}, 2.0);
    for (int climb = 0; climb < 2; ++climb) {
        const int low = logic.level();
        while (logic.level() == low) logic.addFrame(10.0);
        while (logic.level() < low) logic.addFrame(60.0);
    }
    play(logic, {4.0, 56.0, 0.0}, 3.0);
}

TEST(RenderScale, AMuchLighterSceneTriesTheWholePictureAtOnce) {
    rt::RenderScaleLogic logic;
    heavySceneWithFailedClimbs(logic);
    ASSERT_LT(logic.scale(), 1.0);
    // The credits: 5 ms of text, and the pass that scales up costs 3 ms. The whole picture is
    // tried within a second, is faster, and stays.
    const Played credits = play(logic, {5.0, 0.0, 0.0, -1.0, 0.0, 3.0}, 10.0);
    ASSERT_EQ(1u, credits.changeAtMs.size());
    EXPECT_LT(credits.changeAtMs.front(), 1000.0);
    EXPECT_DOUBLE_EQ(1.0, credits.finalScale);
}

TEST(RenderScale, ALighterSceneWhosePixelsCostClimbsAfterTheFirstWait) {
    rt::RenderScaleLogic logic;
    heavySceneWithFailedClimbs(logic);
    ASSERT_GE(logic.upAfterMs(), 4.0 * rt::RenderScaleSettings().upAfterMs);
    // Lighter, but its pixels are most of its cost: the whole picture is tried and taken back,
    // and the climbs wait the first wait again, not the heavy scene's.
    const Played light = play(logic, {1.0, 10.0, 0.0}, 10.0);
    ASSERT_GE(light.changeAtMs.size(), 3u);
    EXPECT_LT(light.changeAtMs[2] - light.changeAtMs[1],
              rt::RenderScaleSettings().upAfterMs + 1000.0);
    EXPECT_DOUBLE_EQ(1.0, light.finalScale);
}

TEST(RenderScale, AHoldAfterAUselessDropEndsWhenTheLoadChanges) {
    rt::RenderScaleLogic logic;
    const Played busy = play(logic, {25.0, 2.0, 0.0, -1.0, 0.0, 8.0}, 5.0);
    ASSERT_EQ(3u, busy.changeAtMs.size());  // down, down to the lowest, and back
    EXPECT_DOUBLE_EQ(1.0, logic.scale());
    // A heavy scene after it: the picture's pixels cost again, and the scale drops.
    const Played heavy = play(logic, {4.0, 80.0, 0.0, -1.0, 0.0, 3.0}, 3.0);
    ASSERT_FALSE(heavy.changeAtMs.empty());
    EXPECT_LE(logic.scale(), 0.5 + 1e-9);
}

TEST(RenderScale, AUselessDropIsTriedAgainEachTimeTwiceAsLate) {
    rt::RenderScaleLogic logic;
    const double firstWait = logic.retryAfterMs();
    const Played busy = play(logic, {25.0, 2.0, 0.0, -1.0, 0.0, 8.0}, 100.0);
    // Down, down to the lowest and back at once; then straight to the lowest and back after the
    // wait, after twice the wait, ...
    ASSERT_GE(busy.changeAtMs.size(), 9u);
    EXPECT_EQ(1u, busy.changeAtMs.size() % 2);
    EXPECT_DOUBLE_EQ(1.0, busy.finalScale);
    EXPECT_DOUBLE_EQ(0.5, busy.lowestScale);
    EXPECT_LT(busy.changeAtMs[2], 2000.0);
    for (size_t k = 3; k + 1 < busy.changeAtMs.size(); k += 2) {
        const int retry = static_cast<int>(k / 2);
        const double waited = busy.changeAtMs[k] - busy.changeAtMs[k - 1];
        const double wait = firstWait * static_cast<double>(1u << (retry - 1));
        EXPECT_GE(waited, wait) << "retry " << retry;
        EXPECT_LT(waited, wait + 1000.0) << "retry " << retry;
        EXPECT_LT(busy.changeAtMs[k + 1] - busy.changeAtMs[k], 1000.0) << "retry " << retry;
    }
}

TEST(RenderScale, ADropAtASceneChangeIsJudgedAgainstTheNewScenesFrames) {
    // A light scene, then a heavy one whose smaller picture saves 8 % (its cost is mostly fixed,
    // and noisy): when the drop comes, half the window still holds the light scene's frames, and
    // the drop must be weighed against the heavy scene's frames, not the quickest of them.
    rt::RenderScaleLogic logic;
    play(logic, {3.0, 3.0, 0.0}, 3.0);
    ASSERT_DOUBLE_EQ(1.0, logic.scale());
    const Played heavy = play(logic, {22.0, 10.0, 0.12, -1.0, 0.0, 2.5}, 8.0);
    EXPECT_LE(heavy.finalScale, 0.71);
}

TEST(RenderScale, ASceneEnteredScaledWhereScalingCostsTriesTheWholePictureOnce) {
    rt::RenderScaleLogic logic;
    play(logic, {4.0, 200.0, 0.0, -1.0, 0.0, 3.0}, 6.0);  // a heavy scene: down to half
    ASSERT_DOUBLE_EQ(0.5, logic.scale());
    // Text only (the credits on a busy host): late at half, since scaling up costs 8 ms; the
    // whole picture is tried once, is faster, and stays.
    const Played credits = play(logic, {12.0, 1.0, 0.05, -1.0, 0.0, 8.0}, 30.0);
    EXPECT_DOUBLE_EQ(1.0, logic.scale());
    EXPECT_EQ(1u, credits.changeAtMs.size());
    // Where the smaller picture is faster (the heavy scene again), the probe is taken back and
    // not tried again under that load.
    const Played heavy = play(logic, {4.0, 200.0, 0.05, -1.0, 0.0, 3.0}, 30.0);
    EXPECT_DOUBLE_EQ(0.5, logic.scale());
    EXPECT_LE(heavy.changeAtMs.size(), 3u);  // down, and at most one probe and its return
    for (double at : heavy.changeAtMs) EXPECT_LT(at, 5000.0);
}

TEST(RenderScale, AFirstStepThatOnlyPaysForTheScalingUpIsWeighedAtTheLowestScale) {
    // 25 ms whole: 12 fixed, 13 in the pixels; scaling up costs 4.5. A step to 0.79 saves 4.8
    // and pays 4.5 (not 3 % faster); half saves 9.8.
    rt::RenderScaleLogic logic;
    const Played tunnel = play(logic, {12.0, 13.0, 0.02, -1.0, 0.0, 4.5}, 30.0);
    EXPECT_DOUBLE_EQ(0.5, tunnel.finalScale);
    ASSERT_GE(tunnel.changeAtMs.size(), 2u);
    EXPECT_LT(tunnel.changeAtMs[1], 2000.0);
    EXPECT_LE(changesPerMinute(tunnel, 5.0, 30.0), 0.0);
}

TEST(RenderScale, AStepJudgedInABusyMomentIsWeighedAtTheLowestScale) {
    // 28 ms whole: 18 fixed, 10 in the pixels, 2 to scale up. Each step saves several per cent.
    rt::RenderScaleLogic logic;
    Feeder f{logic};
    for (int i = 0; i < 400 && !(logic.scale() < 0.7); ++i) f.frames(1, 18.0, 10.0, 2.0);
    ASSERT_LT(logic.scale(), 0.6);
    ASSERT_GT(logic.scale(), 0.5);
    // The window that judges this step comes in a busy moment: not faster than before it.
    for (int i = 0; i < 16; ++i) f.one(26.0);
    // The lowest scale is weighed instead of the step being taken back and held for 10 s.
    const double judgedAt = f.clock;
    while (f.clock - judgedAt < 20000.0) {
        f.frames(1, 18.0, 10.0, 2.0);
        if (f.clock - judgedAt > 1500.0) {
            ASSERT_DOUBLE_EQ(0.5, logic.scale()) << "at " << f.clock - judgedAt << " ms";
        }
    }
}

TEST(RenderScale, AWholePictureChosenInABusyMomentIsDroppedAgainLater) {
    rt::RenderScaleLogic logic;
    Feeder f{logic};
    f.frames(600, 10.0, 20.0, 3.0);  // a scene whose pixels cost: down to half
    ASSERT_DOUBLE_EQ(0.5, logic.scale());
    // A heavier one: late at half, so the whole picture is tried; while the probe runs the host
    // has a quiet moment and the whole picture looks faster than half did.
    for (int i = 0; i < 100 && logic.scale() < 1.0; ++i) f.frames(1, 30.0, 40.0, 3.0);
    ASSERT_DOUBLE_EQ(1.0, logic.scale());
    for (int i = 0; i < 16; ++i) f.one(35.0);
    ASSERT_DOUBLE_EQ(1.0, logic.scale());
    // From then on the whole picture takes 70 ms and half 43: within the retry's wait the scale
    // drops again, and stays down.
    const double judgedAt = f.clock;
    double droppedAt = -1.0;
    while (f.clock - judgedAt < 60000.0) {
        f.frames(1, 30.0, 40.0, 3.0);
        if (droppedAt < 0.0 && logic.scale() < 1.0) droppedAt = f.clock;
    }
    ASSERT_GE(droppedAt, 0.0);
    EXPECT_LT(droppedAt - judgedAt, rt::RenderScaleSettings().retryAfterMs + 2000.0);
    EXPECT_DOUBLE_EQ(0.5, logic.scale());
}

TEST(RenderScale, IgnoresTimesThatAreNoDuration) {
    rt::RenderScaleLogic logic;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(logic.addFrame(std::nan("")));
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(logic.addFrame(-5.0));
    EXPECT_DOUBLE_EQ(1.0, logic.scale());
}

}  // namespace
