// Render scale: the ladder, and how the scale follows synthetic frame-time series of a picture
// whose cost has a fixed part and a part that goes with its area.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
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

// A stretch of frames whose time (ms) is (fixed + rise x i + area x s^2 + upscale below 1) x
// aaCost when anti-aliased x (1 + noise x u) for its frame i, u from a fixed generator; NaN or
// negative fixed times feed times that are no duration.
struct Stretch {
    double fixed, area, upscale, noise, aaCost;
    int frames;
    double rise = 0.0;
};

// Runs through every kind of load the controller meets, each on a fresh controller.
std::vector<std::vector<Stretch>> longRuns() {
    std::vector<std::vector<Stretch>> runs;
    // Heavy, then climbs that fail (each light stretch outlasts the wait), then a picture whose
    // scaling does not pay.
    std::vector<Stretch> climbs = {{3.0, 5.0, 0.0, 0.02, 1.3, 200},
                                   {4.0, 56.0, 0.0, 0.05, 1.3, 300}};
    for (int k = 0; k < 6; ++k) {
        climbs.push_back({6.0, 4.0, 0.0, 0.03, 1.3, 300 + 600 * k * k});
        climbs.push_back({4.0, 56.0, 0.0, 0.0, 1.3, 80});
    }
    climbs.push_back({25.0, 2.0, 8.0, 0.1, 1.3, 1500});
    runs.push_back(climbs);
    // Scaling does not pay: held, tried again each time later; then a heavy scene ends the hold.
    runs.push_back({{25.0, 2.0, 8.0, 0.1, 1.3, 5000}, {4.0, 80.0, 3.0, 0.0, 1.3, 300}});
    // Down, the credits (much lighter: the whole picture at once), a lighter scene whose pixels
    // cost, and a scene entered scaled where scaling costs, then a heavy one again.
    runs.push_back({{4.0, 56.0, 0.0, 0.0, 1.3, 100}, {10.0, 0.0, 0.0, 0.0, 1.0, 250},
                    {60.0, 0.0, 0.0, 0.0, 1.0, 40}, {4.0, 56.0, 0.0, 0.0, 1.3, 100},
                    {5.0, 0.0, 3.0, 0.0, 1.0, 400}, {1.0, 10.0, 0.0, 0.0, 1.3, 800},
                    {4.0, 200.0, 3.0, 0.0, 1.3, 300}, {12.0, 1.0, 8.0, 0.05, 1.0, 900},
                    {4.0, 200.0, 3.0, 0.05, 1.3, 900}});
    // The credits after a heavy scene (the whole picture kept, and held), anti-aliasing back, then
    // a load where giving it up saves nothing but the lowest scale pays: when the hold's retry is
    // due, the whole picture is tried once more.
    runs.push_back({{4.0, 56.0, 0.0, 0.0, 1.3, 100}, {5.0, 0.0, 3.0, 0.0, 1.0, 700},
                    {25.0, 2.0, 0.0, 0.0, 1.0, 600}});
    // A first step that pays only for the scaling up (weighed at the lowest scale).
    runs.push_back({{12.0, 13.0, 4.5, 0.02, 1.3, 1500}});
    // Busy and quiet moments while a step or a probe is judged.
    runs.push_back({{18.0, 10.0, 2.0, 0.0, 1.3, 60}, {26.0, 0.0, 0.0, 0.0, 1.0, 16},
                    {18.0, 10.0, 2.0, 0.0, 1.3, 900}, {10.0, 20.0, 3.0, 0.0, 1.3, 600},
                    {30.0, 40.0, 3.0, 0.0, 1.3, 20}, {35.0, 0.0, 0.0, 0.0, 1.0, 16},
                    {30.0, 40.0, 3.0, 0.0, 1.3, 1500}});
    // Late by a little, where a step saves too little to show and is not late: back, and held.
    runs.push_back({{17.5, 1.0, 0.0, 0.0, 1.0, 600}});
    // A drop judged in a quiet moment, then a load twice that, late just as it is seen as another
    // load: the next drop is judged across the change of load.
    runs.push_back({{2.0, 20.0, 0.0, 0.0, 1.0, 16}, {5.0, 0.0, 0.0, 0.0, 1.0, 16},
                    {14.0, 0.0, 0.0, 0.0, 1.0, 14}, {30.0, 0.0, 0.0, 0.0, 1.0, 40},
                    {2.0, 20.0, 0.0, 0.0, 1.0, 300}});
    // Scaling does not pay, and the retry of the drop comes just as a much lighter load (still
    // late) is seen: that drop too is judged across the change of load.
    runs.push_back({{40.0, 2.0, 8.0, 0.0, 1.0, 276}, {19.5, 0.0, 0.0, 0.0, 1.0, 300}});
    // A load that rises slowly into another, times that are no duration, a load around the
    // budget, one long frame.
    runs.push_back({{4.0, 56.0, 0.0, 0.0, 1.3, 100}, {3.0, 5.0, 0.0, 0.0, 1.0, 200, 0.1},
                    {std::nan(""), 0.0, 0.0, 0.0, 1.0, 5}, {-5.0, 0.0, 0.0, 0.0, 1.0, 5},
                    {0.0, 0.0, 0.0, 0.0, 1.0, 40}, {2.5, 16.0, 0.0, 0.3, 1.3, 3000},
                    {3.0, 5.0, 0.0, 0.0, 1.3, 100}, {500.0, 0.0, 0.0, 0.0, 1.0, 1},
                    {3.0, 5.0, 0.0, 0.0, 1.3, 200}});
    return runs;
}

// One change of the controller's output: the frame (counted from 0 over all runs) whose addFrame
// returned true, and the scale, anti-aliasing and waits (ms) from then on.
struct Change {
    int frame;
    double scale;
    bool antialiased;
    double upAfterMs, retryAfterMs;
};

// Plays longRuns() with settings; after each run an entry gives the state after its last frame
// (frame: the frames played so far).
std::vector<Change> changesOver(const rt::RenderScaleSettings& settings) {
    std::vector<Change> changes;
    uint32_t seed = 777u;
    int frame = 0;
    for (const std::vector<Stretch>& stretches : longRuns()) {
        rt::RenderScaleLogic logic(settings);
        const auto note = [&] {
            changes.push_back({frame, logic.scale(), logic.antialiased(), logic.upAfterMs(),
                               logic.retryAfterMs()});
        };
        for (const Stretch& st : stretches) {
            for (int i = 0; i < st.frames; ++i, ++frame) {
                seed = seed * 1103515245u + 12345u;
                const double u = static_cast<double>((seed >> 8) & 0xffff) / 32767.5 - 1.0;
                const double s = logic.scale();
                const bool aa = logic.antialiased();
                const double cost =
                    st.fixed + st.rise * i + st.area * s * s + (s < 1.0 ? st.upscale : 0.0);
                const double ms = cost * (aa ? st.aaCost : 1.0) * (1.0 + st.noise * u);
                const bool changed = logic.addFrame(ms);
                // The scale and anti-aliasing change exactly when addFrame says so.
                EXPECT_EQ(changed, logic.scale() != s || logic.antialiased() != aa)
                    << "frame " << frame;
                if (changed) note();
            }
        }
        note();
    }
    return changes;
}

// The changes longRuns() made, recorded from the controller as it was before it was written as
// explicit states (flags in one addFrame), so that the rewrite is held to the same behaviour frame
// by frame: {frame, scale, anti-aliased, upAfterMs, retryAfterMs}. Record them anew only for a
// deliberate change of behaviour (the test prints what it got).
const std::vector<Change> kDefaultChanges = {
    {207, 0.5000, false, 2000, 10000}, {523, 1.0000, false, 2000, 10000},
    {539, 0.5000, false, 2000, 10000}, {1173, 0.6300, false, 2000, 10000},
    {1451, 0.7937, false, 2000, 10000}, {1701, 0.8909, false, 2000, 10000},
    {1787, 0.5000, false, 4000, 10000}, {1883, 1.0000, false, 2000, 10000},
    {1899, 0.5000, false, 2000, 10000}, {2200, 0.6300, false, 2000, 10000},
    {2480, 0.7937, false, 2000, 10000}, {2730, 0.8909, false, 2000, 10000},
    {2964, 1.0000, false, 2000, 10000}, {4567, 0.5000, false, 2000, 10000},
    {4663, 1.0000, false, 2000, 10000}, {4679, 0.5000, false, 2000, 10000},
    {4980, 0.6300, false, 2000, 10000}, {5259, 0.7937, false, 2000, 10000},
    {5509, 0.8909, false, 2000, 10000}, {5743, 1.0000, false, 2000, 10000},
    {10347, 0.5000, false, 2000, 10000}, {10443, 1.0000, false, 2000, 10000},
    {10459, 0.5000, false, 2000, 10000}, {10760, 0.6300, false, 2000, 10000},
    {11039, 0.7937, false, 2000, 10000}, {11290, 0.8909, false, 2000, 10000},
    {11524, 1.0000, false, 2000, 10000}, {20327, 0.5000, false, 2000, 10000},
    {20423, 1.0000, false, 2000, 10000}, {20439, 0.5000, false, 2000, 10000},
    {20741, 0.6300, false, 2000, 10000}, {21020, 0.7937, false, 2000, 10000},
    {21270, 0.8909, false, 2000, 10000}, {21503, 1.0000, false, 2000, 10000},
    {35707, 0.5000, false, 2000, 10000}, {37280, 0.5000, false, 2000, 10000},
    {37295, 0.7071, false, 2000, 10000}, {37311, 0.5000, false, 2000, 10000},
    {37327, 1.0000, false, 2000, 10000}, {37699, 0.5000, false, 2000, 20000},
    {37715, 1.0000, false, 2000, 20000}, {38455, 0.5000, false, 2000, 40000},
    {38471, 1.0000, false, 2000, 40000}, {39954, 0.5000, false, 2000, 64000},
    {39970, 1.0000, false, 2000, 64000}, {42300, 0.5000, false, 2000, 64000},
    {42580, 0.5000, false, 2000, 10000}, {42595, 0.5000, false, 2000, 10000},
    {42887, 0.5612, false, 2000, 10000}, {42937, 0.5000, false, 4000, 10000},
    {42953, 0.5612, false, 4000, 10000}, {42993, 1.0000, false, 2000, 10000},
    {43009, 0.5612, false, 2000, 10000}, {43025, 0.5000, false, 2000, 10000},
    {43093, 1.0000, false, 2000, 10000}, {44277, 0.5000, false, 2000, 10000},
    {44593, 1.0000, false, 2000, 10000}, {45477, 0.5000, false, 2000, 20000},
    {46370, 0.5000, false, 2000, 10000}, {46385, 0.5000, false, 2000, 10000},
    {46493, 1.0000, false, 2000, 10000}, {47192, 0.7071, false, 2000, 10000},
    {47208, 0.5612, false, 2000, 10000}, {47224, 0.5000, false, 2000, 10000},
    {47240, 0.7071, false, 2000, 10000}, {47625, 0.5000, false, 2000, 20000},
    {47641, 0.7071, false, 2000, 20000}, {47770, 0.7071, false, 2000, 20000},
    {47785, 0.7937, false, 2000, 10000}, {47801, 0.5000, false, 2000, 10000},
    {49270, 0.5000, false, 2000, 10000}, {49285, 0.7071, false, 2000, 10000},
    {49301, 0.5612, false, 2000, 10000}, {49317, 0.5000, false, 2000, 10000},
    {49333, 0.5612, false, 2000, 10000}, {49764, 0.5000, false, 2000, 20000},
    {49780, 0.5612, false, 2000, 20000}, {50724, 0.5000, false, 2000, 40000},
    {50868, 1.0000, false, 2000, 10000}, {51027, 0.5000, false, 2000, 20000},
    {52382, 0.5000, false, 2000, 10000}, {52397, 0.8909, false, 2000, 10000},
    {52413, 1.0000, false, 2000, 10000}, {52954, 0.8909, false, 2000, 20000},
    {52970, 1.0000, false, 2000, 20000}, {52982, 1.0000, false, 2000, 20000},
    {52997, 0.7937, false, 2000, 10000}, {53035, 0.5612, false, 2000, 10000},
    {53051, 0.5000, false, 2000, 10000}, {53067, 0.7937, false, 2000, 10000},
    {53098, 1.0000, false, 2000, 10000}, {53114, 0.7937, false, 2000, 10000},
    {53368, 0.7937, false, 2000, 10000}, {53383, 0.5612, false, 2000, 10000},
    {53399, 0.5000, false, 2000, 10000}, {53415, 1.0000, false, 2000, 10000},
    {53665, 0.5000, false, 2000, 20000}, {53681, 1.0000, false, 2000, 20000},
    {53944, 1.0000, false, 2000, 20000}, {53959, 0.5000, false, 2000, 10000},
    {54067, 1.0000, false, 2000, 10000}, {54083, 0.5000, false, 2000, 10000},
    {54192, 1.0000, false, 2000, 10000}, {54208, 0.5000, false, 2000, 10000},
    {54277, 1.0000, false, 2000, 10000}, {54828, 0.8909, false, 2000, 20000},
    {56121, 0.7937, false, 2000, 10000}, {57542, 1.0000, false, 2000, 10000},
    {57595, 1.0000, false, 2000, 10000},
};

const std::vector<Change> kAntialiasStepChanges = {
    {207, 1.0000, false, 2000, 10000}, {223, 0.5000, false, 2000, 10000},
    {523, 1.0000, false, 2000, 10000}, {539, 0.5000, false, 2000, 10000},
    {1173, 0.6300, false, 2000, 10000}, {1451, 0.7937, false, 2000, 10000},
    {1701, 0.8909, false, 2000, 10000}, {1787, 0.5000, false, 4000, 10000},
    {1883, 1.0000, false, 2000, 10000}, {1899, 0.5000, false, 2000, 10000},
    {2200, 0.6300, false, 2000, 10000}, {2480, 0.7937, false, 2000, 10000},
    {2730, 0.8909, false, 2000, 10000}, {2964, 1.0000, false, 2000, 10000},
    {3179, 1.0000, true, 2000, 10000}, {4567, 1.0000, false, 2000, 10000},
    {4583, 0.5000, false, 2000, 10000}, {4663, 1.0000, false, 2000, 10000},
    {4679, 0.5000, false, 2000, 10000}, {4980, 0.6300, false, 2000, 10000},
    {5259, 0.7937, false, 2000, 10000}, {5509, 0.8909, false, 2000, 10000},
    {5743, 1.0000, false, 2000, 10000}, {5958, 1.0000, true, 2000, 10000},
    {10347, 1.0000, false, 2000, 10000}, {10363, 0.5000, false, 2000, 10000},
    {10443, 1.0000, false, 2000, 10000}, {10459, 0.5000, false, 2000, 10000},
    {10760, 0.6300, false, 2000, 10000}, {11039, 0.7937, false, 2000, 10000},
    {11290, 0.8909, false, 2000, 10000}, {11524, 1.0000, false, 2000, 10000},
    {11740, 1.0000, true, 2000, 10000}, {20327, 1.0000, false, 2000, 10000},
    {20343, 0.5000, false, 2000, 10000}, {20423, 1.0000, false, 2000, 10000},
    {20439, 0.5000, false, 2000, 10000}, {20741, 0.6300, false, 2000, 10000},
    {21020, 0.7937, false, 2000, 10000}, {21270, 0.8909, false, 2000, 10000},
    {21503, 1.0000, false, 2000, 10000}, {21718, 1.0000, true, 2000, 10000},
    {35707, 1.0000, false, 2000, 10000}, {35723, 0.5000, false, 2000, 10000},
    {37280, 0.5000, false, 2000, 10000}, {37295, 1.0000, false, 2000, 10000},
    {37311, 0.7071, false, 2000, 10000}, {37327, 0.5000, false, 2000, 10000},
    {37343, 1.0000, false, 2000, 10000}, {37715, 0.5000, false, 2000, 20000},
    {37731, 1.0000, false, 2000, 20000}, {38471, 0.5000, false, 2000, 40000},
    {38487, 1.0000, false, 2000, 40000}, {39970, 0.5000, false, 2000, 64000},
    {39986, 1.0000, false, 2000, 64000}, {42302, 0.5000, false, 2000, 10000},
    {42580, 0.5000, false, 2000, 10000}, {42595, 1.0000, false, 2000, 10000},
    {42611, 0.5000, false, 2000, 10000}, {42887, 0.5612, false, 2000, 10000},
    {42937, 0.5000, false, 4000, 10000}, {42953, 0.5612, false, 4000, 10000},
    {42993, 1.0000, false, 2000, 10000}, {43009, 0.5612, false, 2000, 10000},
    {43025, 0.5000, false, 2000, 10000}, {43093, 1.0000, false, 2000, 10000},
    {43488, 1.0000, true, 2000, 10000}, {44277, 1.0000, false, 2000, 10000},
    {44293, 0.5000, false, 2000, 10000}, {44593, 1.0000, false, 2000, 10000},
    {44763, 1.0000, true, 2000, 10000}, {45477, 1.0000, false, 2000, 20000},
    {45493, 0.5000, false, 2000, 10000}, {46370, 0.5000, false, 2000, 10000},
    {46385, 1.0000, false, 2000, 10000}, {46401, 0.5000, false, 2000, 10000},
    {46493, 1.0000, false, 2000, 10000}, {46909, 1.0000, true, 2000, 10000},
    {47177, 1.0000, false, 4000, 10000}, {47193, 0.5000, false, 4000, 10000},
    {47431, 1.0000, false, 4000, 20000}, {47447, 0.5000, false, 4000, 20000},
    {47770, 0.5000, false, 4000, 20000}, {47785, 1.0000, false, 2000, 10000},
    {47801, 0.7937, false, 2000, 10000}, {47817, 0.5000, false, 2000, 10000},
    {49270, 0.5000, false, 2000, 10000}, {49285, 1.0000, false, 2000, 10000},
    {49301, 0.7071, false, 2000, 10000}, {49317, 0.5612, false, 2000, 10000},
    {49333, 0.5000, false, 2000, 10000}, {49349, 0.5612, false, 2000, 10000},
    {49781, 0.5000, false, 2000, 20000}, {49797, 0.5612, false, 2000, 20000},
    {50744, 0.5000, false, 2000, 40000}, {50868, 1.0000, false, 2000, 10000},
    {51027, 0.5000, false, 2000, 20000}, {52382, 0.5000, false, 2000, 10000},
    {52397, 1.0000, false, 2000, 10000}, {52413, 0.5000, false, 2000, 10000},
    {52982, 0.5000, false, 2000, 10000}, {52997, 1.0000, false, 2000, 10000},
    {53035, 0.7071, false, 2000, 10000}, {53051, 0.5000, false, 2000, 10000},
    {53067, 1.0000, false, 2000, 10000}, {53368, 1.0000, false, 2000, 10000},
    {53383, 1.0000, false, 2000, 10000}, {53399, 0.5000, false, 2000, 10000},
    {53415, 1.0000, true, 2000, 10000}, {53665, 1.0000, false, 2000, 20000},
    {53681, 0.5000, false, 2000, 20000}, {53697, 1.0000, true, 2000, 10000},
    {53944, 1.0000, true, 2000, 10000}, {53959, 1.0000, false, 2000, 10000},
    {53975, 0.5000, false, 2000, 10000}, {54067, 1.0000, false, 2000, 10000},
    {54083, 0.5000, false, 2000, 10000}, {54192, 1.0000, false, 2000, 10000},
    {54208, 0.5000, false, 2000, 10000}, {54277, 1.0000, false, 2000, 10000},
    {54828, 0.8909, false, 2000, 20000}, {56121, 0.7937, false, 2000, 10000},
    {57542, 1.0000, false, 2000, 10000}, {57595, 1.0000, false, 2000, 10000},
};

const std::vector<Change> kQuarterAt30HzChanges = {
    {203, 1.0000, false, 2000, 10000}, {211, 0.7071, false, 2000, 10000},
    {511, 1.0000, false, 2000, 10000}, {519, 0.7071, false, 2000, 10000},
    {776, 1.0000, false, 2000, 10000}, {803, 0.7071, false, 4000, 10000},
    {891, 1.0000, false, 2000, 10000}, {899, 0.7071, false, 2000, 10000},
    {1156, 1.0000, false, 2000, 10000}, {1363, 1.0000, true, 2000, 10000},
    {1783, 1.0000, false, 4000, 10000}, {1791, 0.7071, false, 4000, 10000},
    {1871, 1.0000, false, 2000, 10000}, {1879, 0.7071, false, 2000, 10000},
    {2137, 1.0000, false, 2000, 10000}, {2345, 1.0000, true, 2000, 10000},
    {4563, 1.0000, false, 2000, 10000}, {4571, 0.7071, false, 2000, 10000},
    {4651, 1.0000, false, 2000, 10000}, {4659, 0.7071, false, 2000, 10000},
    {4917, 1.0000, false, 2000, 10000}, {5125, 1.0000, true, 2000, 10000},
    {10343, 1.0000, false, 2000, 10000}, {10351, 0.7071, false, 2000, 10000},
    {10431, 1.0000, false, 2000, 10000}, {10439, 0.7071, false, 2000, 10000},
    {10696, 1.0000, false, 2000, 10000}, {10903, 1.0000, true, 2000, 10000},
    {20323, 1.0000, false, 2000, 10000}, {20331, 0.7071, false, 2000, 10000},
    {20411, 1.0000, false, 2000, 10000}, {20419, 0.7071, false, 2000, 10000},
    {20677, 1.0000, false, 2000, 10000}, {20884, 1.0000, true, 2000, 10000},
    {35703, 1.0000, false, 2000, 10000}, {35711, 0.7071, false, 2000, 10000},
    {35994, 0.6300, false, 2000, 10000}, {37280, 0.6300, false, 2000, 10000},
    {37307, 1.0000, false, 2000, 10000}, {42283, 0.5612, false, 2000, 10000},
    {42580, 0.5612, false, 2000, 10000}, {42587, 1.0000, false, 2000, 10000},
    {42595, 0.7071, false, 2000, 10000}, {42691, 1.0000, false, 2000, 10000},
    {42699, 0.7071, false, 2000, 10000}, {42906, 1.0000, false, 2000, 10000},
    {42933, 0.7071, false, 4000, 10000}, {42941, 0.2500, false, 4000, 10000},
    {42949, 1.0000, false, 4000, 10000}, {43471, 1.0000, true, 2000, 10000},
    {44273, 1.0000, false, 2000, 10000}, {44281, 0.3969, false, 2000, 10000},
    {44289, 0.3536, false, 2000, 10000}, {44673, 0.3969, false, 2000, 10000},
    {44779, 0.4454, false, 2000, 10000}, {44885, 0.5000, false, 2000, 10000},
    {44991, 0.5612, false, 2000, 10000}, {45097, 0.6300, false, 2000, 10000},
    {45321, 0.7071, false, 2000, 10000}, {45473, 0.3969, false, 4000, 10000},
    {45481, 0.3536, false, 4000, 10000}, {46370, 0.3536, false, 4000, 10000},
    {46377, 1.0000, false, 2000, 10000}, {46385, 0.7071, false, 2000, 10000},
    {46481, 1.0000, false, 2000, 10000}, {46889, 1.0000, true, 2000, 10000},
    {47770, 1.0000, true, 2000, 10000}, {49270, 1.0000, true, 2000, 10000},
    {50249, 1.0000, false, 2000, 10000}, {50849, 0.6300, false, 2000, 10000},
    {50857, 0.5000, false, 2000, 10000}, {50865, 0.3969, false, 2000, 10000},
    {50885, 0.3536, false, 2000, 10000}, {50893, 0.3150, false, 2000, 10000},
    {50901, 0.2500, false, 2000, 10000}, {52382, 0.2500, false, 2000, 10000},
    {52982, 1.0000, true, 2000, 10000}, {53368, 1.0000, true, 2000, 10000},
    {53375, 1.0000, false, 2000, 10000}, {53383, 0.2500, false, 2000, 10000},
    {53391, 1.0000, true, 2000, 10000}, {53630, 1.0000, false, 2000, 20000},
    {53638, 0.2500, false, 2000, 20000}, {53646, 1.0000, true, 2000, 20000},
    {53944, 1.0000, true, 2000, 10000}, {53951, 1.0000, false, 2000, 10000},
    {53959, 0.7071, false, 2000, 10000}, {54055, 1.0000, false, 2000, 10000},
    {54063, 0.7071, false, 2000, 10000}, {54479, 1.0000, false, 2000, 10000},
    {54594, 1.0000, true, 2000, 10000}, {57595, 1.0000, true, 2000, 10000},
};

TEST(RenderScale, LongRunsKeepTheirRecordedChanges) {
    struct Case {
        const char* name;
        rt::RenderScaleSettings settings;
        std::vector<Change> expected;
    };
    rt::RenderScaleSettings aa;
    aa.antialiasStep = true;
    rt::RenderScaleSettings low30 = aa;
    low30.minScale = 0.25;
    low30.windowFrames = 8;
    low30.budgetMs = 1000.0 / 30.0;
    const Case cases[] = {
        {"default", rt::RenderScaleSettings(), kDefaultChanges},
        {"anti-aliasing step", aa, kAntialiasStepChanges},
        {"quarter at 30 Hz, short window", low30, kQuarterAt30HzChanges},
    };
    for (const Case& c : cases) {
        const std::vector<Change> got = changesOver(c.settings);
        bool same = got.size() == c.expected.size();
        for (size_t k = 0; same && k < got.size(); ++k) {
            const Change& g = got[k];
            const Change& e = c.expected[k];
            same = g.frame == e.frame && std::fabs(g.scale - e.scale) < 1e-4 &&
                   g.antialiased == e.antialiased && g.upAfterMs == e.upAfterMs &&
                   g.retryAfterMs == e.retryAfterMs;
        }
        if (same) continue;
        std::ostringstream rows;
        for (const Change& g : got)
            rows << "{" << g.frame << ", " << std::fixed << std::setprecision(4) << g.scale
                 << ", " << (g.antialiased ? "true" : "false") << ", " << std::setprecision(0)
                 << g.upAfterMs << ", " << g.retryAfterMs << "},\n";
        ADD_FAILURE() << c.name << ": " << got.size() << " changes, " << c.expected.size()
                      << " expected; got:\n" << rows.str();
    }
}

TEST(RenderScale, IgnoresTimesThatAreNoDuration) {
    rt::RenderScaleLogic logic;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(logic.addFrame(std::nan("")));
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(logic.addFrame(-5.0));
    EXPECT_DOUBLE_EQ(1.0, logic.scale());
}

}  // namespace
