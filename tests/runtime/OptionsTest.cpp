// Command line: what each option sets, and the reasons a bad line is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "runtime/DemoTime.h"
#include "runtime/Options.h"
#include "runtime/Progress.h"

namespace {

// Builds a real-looking argv from the test's words and returns what parseOptions returns: the
// tests treat 0 as accepted and 2 as refused, with a reason in error.
int parse(std::vector<std::string> args, rt::Options& o, std::string& error) {
    // The program name goes first, as argv[0] does in a real command line.
    args.insert(args.begin(), "nimbrel");
    std::vector<char*> argv;
    // Each pointer aims into a string in args, which is not resized after this loop, so the
    // pointers stay valid through the call.
    for (std::string& a : args) argv.push_back(&a[0]);
    // argv[argc] is a null pointer, as in a real command line.
    argv.push_back(nullptr);
    return rt::parseOptions(static_cast<int>(args.size()), argv.data(), o, error);
}

}  // namespace

// With no words at all, scale 0.0 and an empty dataDir stand for the automatic choices.
TEST(Options, NoArgumentsPlayFullScreenAt1024x768FromTheTitle) {
    rt::Options o;
    std::string error;
    // Defaults are checked field by field, so a new field with a surprising default has to be
    // added here.
    ASSERT_EQ(parse({}, o, error), 0);
    EXPECT_FALSE(o.window);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    EXPECT_EQ(o.startScene, 0);
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_FALSE(o.offline());
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.audioOffsetMs, 0);
    EXPECT_EQ(o.scale, 0.0);  // auto
}

// One Options is reused across several parse calls; after "--help" and then "--version", help is
// false again, so each call starts from the defaults rather than adding to the last.
TEST(Options, EveryOptionSetsItsValue) {
    rt::Options o;
    std::string error;
    // Both spellings of --shot are accepted: the value as the next word, and after '='.
    ASSERT_EQ(parse({"--window", "--size", "640x360", "--start", "pond", "--data", "/tmp",
                     "--shot", "120.5=a.png", "--shot=100=b.png"},
                    o, error),
              0)
        << error;
    EXPECT_TRUE(o.window);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    // --start takes a scene by name; "pond" is scene 2.
    EXPECT_EQ(o.startScene, 2);
    EXPECT_EQ(o.dataDir, "/tmp");
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_DOUBLE_EQ(o.shots[0].seconds, 120.5);
    EXPECT_EQ(o.shots[0].path, "a.png");
    EXPECT_EQ(o.shots[1].path, "b.png");
    // Asking for a shot makes the run offline, whereas the run with no outputs above was not.
    EXPECT_TRUE(o.offline());

    // A plain "30" for --fps is stored as the ratio 30/1.
    ASSERT_EQ(parse({"--record", "out.webm", "--fps", "30", "--from", "30", "--to", "40.5"}, o, error), 0);
    EXPECT_EQ(o.recordPath, "out.webm");
    EXPECT_EQ(o.fps.num, 30);
    EXPECT_EQ(o.fps.den, 1);
    EXPECT_DOUBLE_EQ(o.fromSeconds, 30.0);
    EXPECT_DOUBLE_EQ(o.toSeconds, 40.5);

    // 3840x2160 is accepted; the refusals below reject 32768 on either side and 319 wide.
    ASSERT_EQ(parse({"--loop", "--size", "3840x2160"}, o, error), 0) << error;
    EXPECT_TRUE(o.loop);
    EXPECT_EQ(o.width, 3840);
    EXPECT_EQ(o.height, 2160);
    // Offsets from -1000 to 1000 ms are taken as given; 1001 and -1001 are refused below.
    for (const int ms : {-1000, -40, 0, 200, 1000}) {
        ASSERT_EQ(parse({"--audio-offset", std::to_string(ms)}, o, error), 0) << error;
        EXPECT_EQ(o.audioOffsetMs, ms);
    }

    // "auto" gives 0.0, the same value as the default.
    for (const auto& scale : {std::make_pair("0.25", 0.25), std::make_pair("0.5", 0.5),
                              std::make_pair("1", 1.0), std::make_pair("auto", 0.0)}) {
        // Each --scale run also asks for a shot, since --audio-offset and --fps are refused below
        // when no matching output mode is set.
        ASSERT_EQ(parse({"--scale", scale.first, "--shot", "40=a.png"}, o, error), 0) << error;
        EXPECT_DOUBLE_EQ(o.scale, scale.second) << scale.first;
    }

    EXPECT_EQ(o.aa, rt::kAntialiasAuto);  // the default, as left by the runs above
    // Off and auto are words, never numbers: "1" and "17" are refused below.
    for (const auto& aa : {std::make_pair("auto", rt::kAntialiasAuto),
                           std::make_pair("off", rt::kAntialiasOff), std::make_pair("2", 2),
                           std::make_pair("4", 4), std::make_pair("16", 16)}) {
        ASSERT_EQ(parse({"--aa", aa.first, "--shot", "40=a.png"}, o, error), 0) << error;
        EXPECT_EQ(o.aa, aa.second) << aa.first;
    }

    ASSERT_EQ(parse({"--help"}, o, error), 0);
    EXPECT_TRUE(o.help);
    EXPECT_FALSE(o.version);
    ASSERT_EQ(parse({"--version"}, o, error), 0);
    EXPECT_TRUE(o.version);
    EXPECT_FALSE(o.help);
}

// Ratios are kept unreduced, for example 30000/1001 stays 30000 over 1001 and 25/1 stays 25 over
// 1.
TEST(Options, FpsTakesWholeNumbersAndRatios) {
    const struct {
        const char* text;
        int64_t num, den;
    } cases[] = {{"60", 60, 1}, {"1", 1, 1}, {"240", 240, 1}, {"30000/1001", 30000, 1001},
                 {"60000/1001", 60000, 1001}, {"24000/1001", 24000, 1001}, {"25/1", 25, 1}};
    for (const auto& c : cases) {
        rt::Options o;
        std::string error;
        // A fresh Options is used for each case, and --record is always given, because --fps alone
        // is refused.
        ASSERT_EQ(parse({"--record", "a.mp4", "--fps", c.text}, o, error), 0) << c.text << ": " << error;
        EXPECT_EQ(o.fps.num, c.num) << c.text;
        EXPECT_EQ(o.fps.den, c.den) << c.text;
    }
}

// anchorOutputs puts workDir in front of relative shot and record paths with one slash between
// them. For example, "/" plus "pond.png" gives "/pond.png", and "/home/ann/" gives no doubled
// slash. Absolute paths and ".." are left as they are.
TEST(Options, RelativeOutputsStayInTheFolderTheDemoStartedIn) {
    const struct {
        const char* workDir;
        const char* given;
        const char* anchored;
    } cases[] = {
        {"/home/ann", "pond.png", "/home/ann/pond.png"},
        {"/home/ann", "shots/../pond.png", "/home/ann/shots/../pond.png"},
        {"/home/ann", "/tmp/pond.png", "/tmp/pond.png"},
        {"/", "pond.png", "/pond.png"},
        {"/home/ann/", "pond.png", "/home/ann/pond.png"},
    };
    for (const auto& c : cases) {
        rt::Options o;
        std::string error;
        // The absolute second shot is the control: it must come out unchanged.
        ASSERT_EQ(parse({"--shot", std::string("1=") + c.given, "--shot", "2=/abs.png"}, o, error), 0);
        rt::anchorOutputs(o, c.workDir);
        EXPECT_EQ(o.shots[0].path, c.anchored);
        EXPECT_EQ(o.shots[1].path, "/abs.png");
        // The record path reuses the case with ".png" replaced by ".mkv". For example, "pond.png"
        // gives "pond.mkv", which is expected as "/home/ann/pond.mkv".
        ASSERT_EQ(parse({"--record", std::string(c.given, std::strlen(c.given) - 4) + ".mkv"}, o, error), 0);
        rt::anchorOutputs(o, c.workDir);
        EXPECT_EQ(o.recordPath, std::string(c.anchored, std::strlen(c.anchored) - 4) + ".mkv");
    }
    // An Options with no outputs passes through anchorOutputs without gaining a record path.
    rt::Options live;  // no outputs: nothing to anchor
    rt::anchorOutputs(live, "/home/ann");
    EXPECT_TRUE(live.recordPath.empty());
}

// Besides malformed values, these lines refuse combinations: --loop with any output, a shot
// together with a recording, --start with a shot, --audio-offset with an output, --fps without
// --record, and --from after --to.
TEST(Options, BadLinesAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--nosuch"},
        {"--size"},
        {"--size", "319x240"},
        {"--size", "32768x1080"},
        {"--size", "640x32768"},
        {"--size", "640"},
        {"--size", "640x480x2"},
        {"--size", "x480"},
        {"--start", "intro"},
        {"--shot", "12"},
        {"--shot", "=a.png"},
        {"--shot", "nan=a.png"},
        {"--shot", "inf=a.png"},
        {"--shot", "-1=a.png"},
        {"--shot", rt::secondsText(rt::kDemoSeconds + 0.5) + "=a.png"},  // past the end
        {"--shot", "12="},
        {"--record", "out.avi"},
        {"--record", "out.mp4", "--fps", "0"},
        {"--record", "out.mp4", "--fps", "12.5"},
        {"--record", "out.mp4", "--fps", "241"},
        {"--record", "out.mp4", "--fps", "1/2"},
        {"--record", "out.mp4", "--fps", "30000/0"},
        {"--record", "out.mp4", "--fps", "30000/"},
        {"--record", "out.mp4", "--fps", "/1001"},
        {"--record", "out.mp4", "--fps", "30000/1001/1"},
        {"--record", "out.mp4", "--fps", "-30000/-1001"},
        {"--loop", "--shot", "1=a.png"},
        {"--loop", "--record", "a.mp4"},
        {"--record", "out.mp4", "--from", "50", "--to", "40"},
        {"--fps", "30"},
        {"--shot", "1=a.png", "--record", "b.mp4"},
        {"--start", "pond", "--shot", "50=a.png"},
        {"--audio-offset", "1001"},
        {"--audio-offset", "-1001"},
        {"--audio-offset", "12.5"},
        {"--audio-offset", ""},
        {"--audio-offset"},
        {"--audio-offset", "100", "--record", "a.mp4"},  // live only
        {"--shot", "1=a.png", "--audio-offset", "100"},
        {"--scale", "0.2"},
        {"--scale", "1.01"},
        {"--scale", "Auto"},
        {"--scale", "0.5x"},
        {"--scale", "nan"},
        {"--scale", ""},
        {"--scale"},
        {"--aa", "1"},   // one sample is off: said so, not as a number
        {"--aa", "17"},
        {"--aa", "4x"},
        {"--aa", "Off"},
        {"--aa", ""},
        {"--aa"},
        {"stray"},
    };
    for (const auto& args : bad) {
        rt::Options o;
        std::string error;
        // args[0] names the failing case. That is enough here because most lines differ from the
        // first word on or right after it.
        EXPECT_EQ(parse(args, o, error), 2) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// A scene's clock in ms maps to demo seconds as the scene's start plus (ms - entryMs) / 1000. For
// example, entryMs + 1500 lies 1.5 s after the scene's start.
TEST(DemoTime, ASceneClockMovesDemoTimeASecondPerThousandMs) {
    // Where each scene lies is the scene table's (SceneTableTest); here, how its clock maps.
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) {
        const double entry = rt::kScenes[i].entryMs;
        EXPECT_DOUBLE_EQ(rt::demoSeconds(i, entry + 1500.0) - rt::demoSeconds(i, entry), 1.5);
        EXPECT_DOUBLE_EQ(rt::demoSeconds(i, entry), rt::sceneStartSeconds(i));
    }
    // A scene number past the table counts as the last scene.
    EXPECT_DOUBLE_EQ(rt::demoSeconds(rt::kSceneCount + 2, 1000.0),
                     rt::demoSeconds(rt::kSceneCount - 1, 1000.0));
}

// The cases fit truncating n*1000*den/num. For example, 1 frame at 60 gives 16.67, shown as 16. At
// 24 fps, 7 frames give 291.67, shown as 291. At 30000/1001, 1 frame gives 33.37, shown as 33.
TEST(DemoTime, VirtualFramesNeverAccumulateRounding) {
    const rt::FrameRate r60{60, 1}, r24{24, 1}, ntsc{30000, 1001};
    EXPECT_EQ(rt::virtualFrameMs(0, r60), 0u);
    EXPECT_EQ(rt::virtualFrameMs(1, r60), 16u);
    EXPECT_EQ(rt::virtualFrameMs(3, r60), 50u);
    EXPECT_EQ(rt::virtualFrameMs(60, r60), 1000u);
    EXPECT_EQ(rt::virtualFrameMs(15270, r60), 254500u);  // minutes on, still to the millisecond
    EXPECT_EQ(rt::virtualFrameMs(7, r24), 291u);
    EXPECT_EQ(rt::virtualFrameMs(30000, ntsc), 1001000u);  // 30000 frames take 1001 s
    EXPECT_EQ(rt::virtualFrameMs(1, ntsc), 33u);
    // Because each value comes from n rather than from a running sum, neighbouring frames differ
    // by 16 or 17 ms at 60 fps and by 33 or 34 ms at 30000/1001.
    for (int64_t n = 1; n < 1000; ++n) {
        const uint32_t step = rt::virtualFrameMs(n, r60) - rt::virtualFrameMs(n - 1, r60);
        EXPECT_TRUE(step == 16u || step == 17u) << n;
        const uint32_t ntscStep = rt::virtualFrameMs(n, ntsc) - rt::virtualFrameMs(n - 1, ntsc);
        EXPECT_TRUE(ntscStep == 33u || ntscStep == 34u) << n;
    }
}

// The count is rounded to the nearest frame. For example, 2.5 s at 29.97 fps gives 74.925, which
// becomes 75, and 10 s at 29.97 fps gives 299.7, which becomes 300.
TEST(DemoTime, ARecordingOfDSecondsHoldsRoundDTimesFpsFrames) {
    EXPECT_EQ(rt::framesIn(4.0, {30, 1}), 120);
    EXPECT_EQ(rt::framesIn(2.5, {30000, 1001}), 75);   // 74.925
    EXPECT_EQ(rt::framesIn(1.7, {60000, 1001}), 102);  // 101.898
    EXPECT_EQ(rt::framesIn(10.0, {30000, 1001}), 300);  // 299.7
    EXPECT_EQ(rt::framesIn(0.0, {60, 1}), 0);
}

// The time left fits elapsed*(1-share)/share: 61*0.5/0.5 gives 61 s, shown as 1:01. A share of 0
// shows "--:--", and a share above 1 shows 100% with 0:00 left.
TEST(Progress, LineShowsShareFramesAndTimes) {
    EXPECT_EQ(rt::progressLine(0.5, 100, 200, 61.0), "record  50% frame 100/200  elapsed 1:01  left 1:01");
    EXPECT_EQ(rt::progressLine(0.0, 0, 200, 3.0), "record   0% frame 0/200  elapsed 0:03  left --:--");
    EXPECT_EQ(rt::progressLine(1.5, 200, 200, 600.0), "record 100% frame 200/200  elapsed 10:00  left 0:00");
}
