// Main loop: timeline, keys, scene starts, clock arithmetic and fps text, on a scripted host.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "core/State.h"
#include "runtime/MainLoop.h"
#include "scn/Scene.h"

namespace {

// Records every call the loop makes on a scene.
struct FakeScene : scn::Scene {
    std::vector<std::string>* log;
    int index;
    double firstPrevious = -1;
    FakeScene(std::vector<std::string>* l, int i) : log(l), index(i) {}
    int load(std::string&) override { return 0; }
    int initGL() override { return 0; }
    void start() override { log->push_back("start" + std::to_string(index)); firstPrevious = -1; }
    void update(double previous, double) override {
        if (firstPrevious < 0) firstPrevious = previous;
        log->push_back("update" + std::to_string(index));
    }
    void draw() override { log->push_back("draw" + std::to_string(index)); }
    bool drawsPicture() const override { return picture; }
    bool picture = true;  // what the scene says of its drawing
    void stop() override { log->push_back("stop" + std::to_string(index)); }
    void rewind() override { log->push_back("rewind" + std::to_string(index)); }
};

// One fake scene per row of the scene table, all logging into one log.
struct FakeScenes {
    std::deque<FakeScene> fakes;
    scn::Scene* table[rt::kSceneCount] = {};
    explicit FakeScenes(std::vector<std::string>* log) {
        for (uint32_t i = 0; i < rt::kSceneCount; ++i) {
            fakes.emplace_back(log, static_cast<int>(i));
            table[i] = &fakes.back();
        }
    }
    FakeScene& operator[](size_t i) { return fakes[i]; }
};

// A host whose clock and events the test drives.
struct FakeHost : rt::Host {
    uint32_t now = 0;
    uint32_t frameMs = 16;  // clock advance per swap
    std::deque<std::vector<rt::Event>> batches;
    std::vector<rt::Event> current;
    bool inBatch = false;
    int loaderWaits = 0;
    std::vector<unsigned> printed;
    std::vector<std::string> reported;

    uint32_t nowMs() override { return now; }
    bool pollEvent(rt::Event& e) override {
        if (!inBatch) {
            current.clear();
            if (!batches.empty()) {
                current = batches.front();
                batches.pop_front();
            }
            inBatch = true;
        }
        if (current.empty()) {
            inBatch = false;
            return false;
        }
        e = current.front();
        current.erase(current.begin());
        return true;
    }
    void waitForLoader() override { ++loaderWaits; }
    core::LoaderProgress progress;
    const core::LoaderProgress& loader() const override { return progress; }
    std::string fpsText = "(never shown)";  // what the loop gave the label last
    void showFrameRate(const std::string& text) override { fpsText = text; }
    void resize(int, int) override {}
    void printClock(unsigned ms) override { printed.push_back(ms); }
    void reportLoaderError(const std::string& t) override { reported.push_back(t); }
    void swapBuffers() override { now += frameMs; }
    void sleepMs(unsigned) override {}
    int percent = 100;  // the render scale the host reports
    std::vector<std::string>* drawLog = nullptr;
    void beginDraw(bool picture) override {
        if (drawLog) drawLog->push_back(picture ? "beginDraw" : "beginDraw text");
    }
    int scalePercent() const override { return percent; }
};

rt::Event key(int k) {
    rt::Event e;
    e.kind = rt::Event::KeyDown;
    e.key = k;
    return e;
}

// A key that starts a scene, with the scene it starts and the scene clock (ms) it enters at.
struct SceneKey {
    int key;
    std::string name;
    uint32_t scene;
    double entry;
};

// Every key of the scene table: each scene's own, then the keys that enter a scene late.
std::vector<SceneKey> sceneKeys() {
    std::vector<SceneKey> keys;
    for (uint32_t i = 0; i < rt::kSceneCount; ++i)
        keys.push_back({rt::kScenes[i].key, rt::kScenes[i].keyName, i, rt::kScenes[i].entryMs});
    for (const rt::LateEntryKey& late : rt::kLateEntryKeys)
        keys.push_back({late.key, late.keyName, late.scene, late.entryMs});
    return keys;
}

class MainLoopTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    FakeScenes scenes{&log};
    FakeHost host;
    rt::MainLoop loop{scenes.table, host};
    int exitCode = -1;

    void SetUp() override {
        loop.begin();
    }
    // Runs passes until the clock of the current scene passes ms (or the loop ends).
    void runUntilClock(double ms) {
        for (int i = 0; i < 1000000 && loop.sceneClock() <= ms; ++i)
            if (!loop.pass(exitCode)) return;
    }
    void pushKeys(std::vector<int> keys) {
        std::vector<rt::Event> batch;
        for (int k : keys) batch.push_back(key(k));
        host.batches.push_back(batch);
    }
};

TEST_F(MainLoopTest, FirstFrameShowsZeroFpsAndStartsSceneZeroWithoutWaiting) {
    host.now = 5000;  // a counter value in another second than fpsSecond's initial 0
    ASSERT_TRUE(loop.pass(exitCode));
    EXPECT_EQ(host.fpsText, "0 fps");
    EXPECT_EQ(host.loaderWaits, 0);
    EXPECT_EQ(log[0], "start0");
    EXPECT_EQ(scenes[0].firstPrevious, 0.0);
}

TEST_F(MainLoopTest, TimelineRunsEveryScenePastItsLimitAndEnds) {
    host.frameMs = 250;
    while (loop.pass(exitCode)) {
    }
    EXPECT_EQ(exitCode, 0);
    std::vector<std::string> starts;
    for (auto& l : log)
        if (l.rfind("start", 0) == 0 || l.rfind("stop", 0) == 0) starts.push_back(l);
    std::vector<std::string> expected;  // every scene in turn; the last one ends the demo
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) {
        expected.push_back("start" + std::to_string(i));
        if (i + 1 < rt::kSceneCount) expected.push_back("stop" + std::to_string(i));
    }
    EXPECT_EQ(starts, expected);
    for (uint32_t i = 0; i < rt::kSceneCount; ++i)  // each entered at its own entry clock
        EXPECT_EQ(scenes[i].firstPrevious, rt::kScenes[i].entryMs) << rt::kScenes[i].name;
    EXPECT_GT(loop.sceneClock(), rt::kScenes[rt::kSceneCount - 1].limitMs);
    EXPECT_EQ(host.loaderWaits, static_cast<int>(rt::kSceneCount) - 1);  // before every scene but the first
}

TEST_F(MainLoopTest, KeysJumpAndRestartScenes) {
    // Each key in turn, each from the scene the key before started.
    for (const SceneKey& k : sceneKeys()) {
        pushKeys({k.key});
        ASSERT_TRUE(loop.pass(exitCode)) << k.name;
        EXPECT_EQ(loop.currentScene(), k.scene) << k.name;
        EXPECT_EQ(loop.previousSceneClock(), k.entry) << k.name;
        EXPECT_EQ(loop.sceneClock(), k.entry) << k.name;
        loop.pass(exitCode);
    }
    // A scene's key while the scene runs starts it again at its entry.
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) {
        SCOPED_TRACE(rt::kScenes[i].name);
        pushKeys({rt::kScenes[i].key});
        loop.pass(exitCode);
        const rt::SceneRow& row = rt::kScenes[i];
        runUntilClock(row.entryMs + 0.5 * (row.limitMs - row.entryMs));  // half way through
        ASSERT_EQ(loop.currentScene(), i);
        pushKeys({rt::kScenes[i].key});
        loop.pass(exitCode);
        EXPECT_EQ(loop.currentScene(), i);
        EXPECT_EQ(loop.previousSceneClock(), rt::kScenes[i].entryMs);
    }
}

// Every key from every scene, early and late in it: the key's scene starts at its own entry
// clock and runs on from there; the old scene's clock never decides the new scene's fate.
TEST(MainLoopKeys, EveryKeyFromEverySceneEarlyAndLateStartsItsSceneAtItsEntry) {
    // Scene clock (ms) a second after each scene's entry, and a second before its limit.
    for (const SceneKey& k : sceneKeys()) {
        for (uint32_t from = 0; from < rt::kSceneCount; ++from) {
            for (int when = 0; when < 2; ++when) {
                const double at = when == 0 ? rt::kScenes[from].entryMs + 1000.0
                                            : rt::kScenes[from].limitMs - 1000.0;
                SCOPED_TRACE(std::string(k.name) + " in scene " + std::to_string(from) + " at " +
                             std::to_string(at) + " ms");
                std::vector<std::string> log;
                FakeScenes scenes{&log};
                FakeHost host;
                rt::MainLoop loop{scenes.table, host};
                loop.begin(from);
                int exitCode = 0;
                while (loop.sceneClock() < at) ASSERT_TRUE(loop.pass(exitCode));
                ASSERT_EQ(loop.currentScene(), from);
                log.clear();
                rt::Event e;
                e.kind = rt::Event::KeyDown;
                e.key = k.key;
                host.batches.push_back({e});
                EXPECT_TRUE(loop.pass(exitCode));
                const std::vector<std::string> expected = {
                    "stop" + std::to_string(from), "start" + std::to_string(k.scene),
                    "update" + std::to_string(k.scene), "draw" + std::to_string(k.scene)};
                EXPECT_EQ(log, expected);
                EXPECT_EQ(loop.previousSceneClock(), k.entry);
                // Thirty frames on it is still the key's scene, on its own clock.
                bool running = true;
                for (int i = 0; i < 30 && running; ++i) running = loop.pass(exitCode);
                EXPECT_TRUE(running);
                EXPECT_EQ(loop.currentScene(), k.scene);
                EXPECT_EQ(loop.sceneClock(), k.entry + 30.0 * host.frameMs);
            }
        }
    }
}

TEST_F(MainLoopTest, F3ThenHomeInOneBatchStartsTheTitleAtItsOwnEntry) {
    loop.pass(exitCode);
    pushKeys({rt::kKeyF3, rt::kKeyHome});
    loop.pass(exitCode);
    EXPECT_EQ(loop.currentScene(), 0u);
    EXPECT_EQ(loop.previousSceneClock(), 0.0);
    loop.pass(exitCode);
    EXPECT_EQ(loop.currentScene(), 0u);
}

TEST_F(MainLoopTest, TheLastSceneEndsTheDemoAfterItsLastFrame) {
    const uint32_t last = rt::kSceneCount - 1;
    pushKeys({rt::kScenes[last].key});
    loop.pass(exitCode);
    host.frameMs = 250;
    int passes = 0;
    while (loop.pass(exitCode) && passes < 1000) ++passes;
    EXPECT_GT(loop.sceneClock(), rt::kScenes[last].limitMs);
    EXPECT_LT(loop.sceneClock(), rt::kScenes[last].limitMs + 2 * 250.0);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(loop.currentScene(), last);
}

TEST_F(MainLoopTest, LoopingStartsTheFirstSceneAgainAfterTheLastUntilEscape) {
    loop.setLooping(true);
    host.frameMs = 250;
    int titles = 0;
    for (int i = 0; i < 100000 && titles < 3; ++i) {
        ASSERT_TRUE(loop.pass(exitCode));
        titles = static_cast<int>(std::count(log.begin(), log.end(), "start0"));
    }
    std::vector<std::string> starts;
    for (auto& l : log)
        if (l.rfind("start", 0) == 0 || l.rfind("stop", 0) == 0 || l.rfind("rewind", 0) == 0)
            starts.push_back(l);
    std::vector<std::string> round;  // every scene played, then every scene rewound
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) {
        round.push_back("start" + std::to_string(i));
        round.push_back("stop" + std::to_string(i));
    }
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) round.push_back("rewind" + std::to_string(i));
    std::vector<std::string> expected = round;
    expected.insert(expected.end(), round.begin(), round.end());
    expected.push_back("start0");
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(loop.sceneClock(), rt::kScenes[0].entryMs);  // the first scene's first frame
    pushKeys({rt::kKeyEscape});
    EXPECT_FALSE(loop.pass(exitCode));
    EXPECT_EQ(exitCode, 0);
}

TEST_F(MainLoopTest, PlusJumpsTheClockAndTPrintsIt) {
    loop.pass(exitCode);
    const double before = loop.sceneClock();
    pushKeys({rt::kKeyPlus, rt::kKeyT});
    loop.pass(exitCode);
    EXPECT_NEAR(loop.sceneClock() - before, 1000.0 + host.frameMs, 0.5);
    ASSERT_EQ(host.printed.size(), 1u);
    EXPECT_EQ(host.printed[0], static_cast<unsigned>(before));
}

TEST_F(MainLoopTest, LoaderErrorEndsTheDemoAtTheFirstSwitch) {
    host.progress.fail(412, "e> scene 1 init failed (x)");
    loop.pass(exitCode);
    EXPECT_TRUE(host.reported.empty());  // the title keeps running
    pushKeys({rt::kKeyF2});
    EXPECT_FALSE(loop.pass(exitCode));
    EXPECT_EQ(exitCode, 412);
    ASSERT_EQ(host.reported.size(), 1u);
    EXPECT_EQ(host.reported[0], "e> scene 1 init failed (x)");
}

TEST_F(MainLoopTest, ClockSurvivesTheCounterWrapping) {
    host.now = 0xFFFFFFFFu - 100u;
    loop.pass(exitCode);
    for (int i = 0; i < 20; ++i) loop.pass(exitCode);  // crosses 2^32
    EXPECT_NEAR(loop.sceneClock(), 20.0 * host.frameMs, 0.5);
    // Entering at 50000 ms when the counter is below 50000 wraps the start time too.
    host.now = 1000;
    pushKeys({rt::kKeyF3});
    loop.pass(exitCode);
    EXPECT_EQ(loop.previousSceneClock(), 50000.0);
    EXPECT_EQ(loop.sceneClock(), 50000.0);
}

TEST_F(MainLoopTest, FpsTextCountsOneLessThanTheFramesOfTheSecondBefore) {
    host.frameMs = 100;
    host.now = 1000;
    for (int i = 0; i < 11; ++i) loop.pass(exitCode);  // frames at 1000..2000 ms
    EXPECT_EQ(host.fpsText, "9 fps");
}

TEST_F(MainLoopTest, FpsTextNamesARenderScaleBelowAWholeOne) {
    host.frameMs = 100;
    host.now = 1000;
    host.percent = 71;
    for (int i = 0; i < 11; ++i) loop.pass(exitCode);
    EXPECT_EQ(host.fpsText, "9 fps 71 %");
    host.percent = 100;
    for (int i = 0; i < 10; ++i) loop.pass(exitCode);
    EXPECT_EQ(host.fpsText, "9 fps");
}

TEST_F(MainLoopTest, EachDrawIsBegunByTheHostFirst) {
    host.drawLog = &log;
    for (int i = 0; i < 3; ++i) loop.pass(exitCode);
    std::vector<std::string> draws;
    for (const std::string& entry : log)
        if (entry == "beginDraw" || entry.compare(0, 4, "draw") == 0) draws.push_back(entry);
    EXPECT_EQ(draws, (std::vector<std::string>{"beginDraw", "draw0", "beginDraw", "draw0",
                                                "beginDraw", "draw0"}));
    // A scene of text alone tells the host, which then needs no frame target.
    scenes[0].picture = false;
    log.clear();
    loop.pass(exitCode);
    EXPECT_EQ(std::count(log.begin(), log.end(), "beginDraw text"), 1);
}

}  // namespace

TEST_F(MainLoopTest, BeginAtASceneEntersItAsItsKeyWouldAfterTheLoader) {
    loop.begin(1);
    ASSERT_TRUE(loop.pass(exitCode));
    EXPECT_EQ(host.loaderWaits, 1);
    EXPECT_EQ(log[0], "start1");
    EXPECT_EQ(scenes[1].firstPrevious, 20000.0);  // the tunnel's entry clock, as F1 gives it
    EXPECT_EQ(loop.currentScene(), 1u);
}

// A host that draws only every third frame, as the virtual clock does up to a shot.
struct SparseHost : FakeHost {
    int asked = 0;
    bool frameWanted() override { return ++asked % 3 == 0; }
};

TEST(MainLoopFrames, UnwantedFramesStepTheUpdateButNotTheDraw) {
    std::vector<std::string> log;
    FakeScenes scenes{&log};
    SparseHost host;
    rt::MainLoop loop{scenes.table, host};
    loop.begin();
    int exitCode = 0;
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(loop.pass(exitCode));
    const std::vector<std::string> expected = {"start0",  "update0", "update0", "update0",
                                               "draw0",   "update0", "update0", "update0",
                                               "draw0"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(host.now, 6u * 16u);  // every frame still ends with a swap
}

// A host on a virtual clock: its frame count says nothing about the machine.
struct QuietHost : FakeHost {
    bool showsFrameRate() const override { return false; }
};

TEST(MainLoopFrames, AHostWithoutFrameRateKeepsTheLabelEmpty) {
    std::vector<std::string> log;
    FakeScenes scenes{&log};
    QuietHost host;
    host.frameMs = 100;
    rt::MainLoop loop{scenes.table, host};
    host.fpsText = "7 fps";  // left over from an earlier run
    loop.begin();
    int exitCode = 0;
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(loop.pass(exitCode));  // 2.5 s
    EXPECT_EQ(host.fpsText, "");
}

// A live host whose device holds lagMs of sound: what is heard runs lagMs behind the wall clock
// since the last scene start (heard only while `heard` is on).
struct HearingHost : FakeHost {
    bool heard = true;
    double lagMs = 190.0;
    uint32_t musicStart = 0;
    std::vector<double> logged;  // the clocks handed to logSync
    bool heardMusicMs(double& ms) override {
        ms = static_cast<double>(now - musicStart) - lagMs;
        return heard;
    }
    void logSync(double clockMs, bool, double) override { logged.push_back(clockMs); }
};

TEST(MainLoopFrames, ScenesWithMusicFollowTheHeardSoundOthersTheWall) {
    struct Case {
        uint32_t firstScene;
        int offsetMs;
        double expectedLagMs;  // of the scene clock behind the wall clock, once settled
    };
    // Each scene of the table: one that follows its music runs the device's 190 ms behind the
    // wall clock, any other keeps the wall clock.
    std::vector<Case> cases;
    uint32_t follower = rt::kSceneCount;
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) {
        cases.push_back({i, 0, rt::kScenes[i].followsMusic ? 190.0 : 0.0});
        if (rt::kScenes[i].followsMusic && follower == rt::kSceneCount) follower = i;
    }
    ASSERT_LT(follower, rt::kSceneCount) << "no scene follows its music";
    cases.push_back({follower, 100, 290.0});  // a late sound device delays the picture
    cases.push_back({follower, -300, -110.0});
    for (const Case& c : cases) {
        std::vector<std::string> log;
        FakeScenes scenes{&log};
        HearingHost host;
        host.now = 123456;
        host.musicStart = host.now;
        rt::MainLoop loop{scenes.table, host};
        loop.setAudioOffset(c.offsetMs);
        loop.begin(c.firstScene);
        const double entry = rt::kScenes[c.firstScene].entryMs;
        int exitCode = 0;
        double last = -1.0;
        for (int i = 0; i < 250; ++i) {  // 4 s
            ASSERT_TRUE(loop.pass(exitCode));
            EXPECT_GT(loop.sceneClock(), last) << c.firstScene;  // runs on, never back
            last = loop.sceneClock();
        }
        const double wall = static_cast<double>(host.now - 16 - host.musicStart);
        EXPECT_NEAR(loop.sceneClock(), entry + wall - c.expectedLagMs, 3.0)
            << "scene " << c.firstScene << " offset " << c.offsetMs;
        EXPECT_EQ(host.logged.empty(), !rt::kScenes[c.firstScene].followsMusic);
    }
}

TEST(MainLoopFrames, AFollowingClockKeepsThePlusKeyAndRunsOnThroughAStall) {
    std::vector<std::string> log;
    FakeScenes scenes{&log};
    HearingHost host;
    host.lagMs = 0.0;
    rt::MainLoop loop{scenes.table, host};
    loop.begin(2);
    int exitCode = 0;
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(loop.pass(exitCode));
    const double before = loop.sceneClock();
    host.batches.push_back({key(rt::kKeyPlus)});
    ASSERT_TRUE(loop.pass(exitCode));
    EXPECT_NEAR(loop.sceneClock() - before, 1016.0, 0.5);  // the wanted jump, and no pull back after it
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(loop.pass(exitCode));
    EXPECT_NEAR(loop.sceneClock() - before, 1016.0 + 60 * 16.0, 1.0);
    host.heard = false;  // the device stalls: the picture keeps the wall's pace
    const double stalled = loop.sceneClock();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(loop.pass(exitCode));
    EXPECT_NEAR(loop.sceneClock() - stalled, 160.0, 1e-6);
}
