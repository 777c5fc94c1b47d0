// Pond frame: one update's order of steps, the song's start, and what the frame keeps for drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cde/NimbrelObstacleMap.h"
#include "cgy/BlendChoreography.h"
#include "cgy/DanceChoreography.h"
#include "cgy/NimbrelCameraChoreography.h"
#include "cgy/SingerChoreography.h"
#include "cgy/SingleChoreography.h"
#include "music/NoteQuery.h"
#include "music/NoteTrackReader.h"
#include "scn/PondFrameLogic.h"

namespace {

constexpr double kSingerMs = 50000.0;

// The pond's choreographies, built once (the dance takes a moment), and a note track with one
// channel-11 note at 10 s.
class PondFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        map_ = new cde::NimbrelObstacleMap();
        blend_ = new cgy::BlendChoreography();
        camera_ = new cgy::NimbrelCameraChoreography();
        single_ = new cgy::SingleChoreography();
        dance_ = new cgy::DanceChoreography(map_);
        singer_ = new cgy::SingerChoreography();
        singer_->setStartOffset(kSingerMs / 1000.0);
    }
    static void TearDownTestSuite() {
        delete singer_;
        delete dance_;
        delete single_;
        delete camera_;
        delete blend_;
        delete map_;
    }
    void SetUp() override {
        script.cast = {single_, singer_, dance_, kSingerMs};
        script.blend = blend_;
        script.camera = camera_;
        script.fadeInMs = 1000.0;
        script.notes = notes.data();
        script.noteCount = static_cast<int>(notes.size());
        script.noteHits = hits.data();
    }
    // The start-up's rests and sizes.
    static scn::PondPlay freshPlay() {
        scn::PondPlay p;
        p.coreRest = 0.1;
        p.flameRest = 0.2;
        p.coreSize[0] = p.coreSize[1] = 0.1;
        p.flameSize[0] = p.flameSize[1] = 0.2;
        return p;
    }
    // Updates from fromMs to toMs in steps of stepMs; the number of updates that started the
    // song, and the last frame.
    int countSongStarts(scn::PondPlay& play, double fromMs, double toMs, double stepMs,
                   scn::PondFrame& last) {
        int starts = 0;
        for (double t = fromMs; t < toMs;) {
            const double next = t + stepMs < toMs ? t + stepMs : toMs;
            last = scn::stepPond(t, next, script, play);
            starts += last.songStarts ? 1 : 0;
            t = next;
        }
        return starts;
    }

    std::vector<NoteEvent> notes = {NoteEvent{10000.0, 0, 11, 60, 80}};
    std::vector<int> hits = std::vector<int>(kMaxNoteHits);
    scn::PondScript script;

    static inline cde::NimbrelObstacleMap* map_ = nullptr;
    static inline cgy::BlendChoreography* blend_ = nullptr;
    static inline cgy::NimbrelCameraChoreography* camera_ = nullptr;
    static inline cgy::SingleChoreography* single_ = nullptr;
    static inline cgy::DanceChoreography* dance_ = nullptr;
    static inline cgy::SingerChoreography* singer_ = nullptr;
};

}  // namespace

TEST_F(PondFrameTest, TheSongStartsOnceAtTheFirstFaceUpdateHoweverTheClockIsStepped) {
    // One long update across the hand-over, or many short ones: the song starts once, in the
    // update that first reaches singerStartMs, and both runs end on the same figures.
    const struct {
        double stepMs;
        int updatesBeforeFace;  // updates that end before 50000 ms
    } cases[] = {{1200.0, 0}, {20.0, 4}, {7.0, 14}};
    scn::PondFrame reference;
    for (const auto& c : cases) {
        scn::PondPlay play = freshPlay();
        scn::PondFrame last;
        int startedAt = -1, updates = 0;
        for (double t = kSingerMs - 100.0; t < kSingerMs + 1100.0; t += c.stepMs, ++updates) {
            last = scn::stepPond(t, t + c.stepMs, script, play);
            if (last.songStarts) {
                EXPECT_EQ(startedAt, -1) << "started twice, step " << c.stepMs;
                startedAt = updates;
            }
        }
        EXPECT_EQ(startedAt, c.updatesBeforeFace) << c.stepMs;
        EXPECT_EQ(play.singing, 1);
        last = scn::stepPond(kSingerMs + 1190.0, kSingerMs + 1200.0, script, play);
        if (c.stepMs == cases[0].stepMs) {
            reference = last;
            continue;
        }
        ASSERT_EQ(last.figureCount, reference.figureCount);
        for (int k = 0; k < last.figureCount; ++k) {
            EXPECT_EQ(last.figures[k].index, reference.figures[k].index) << k;
            EXPECT_EQ(last.figures[k].position.y, reference.figures[k].position.y) << k;
            EXPECT_EQ(last.figures[k].scale, reference.figures[k].scale) << k;
        }
    }

    // Nothing before the face; a start of the scene (singing back to 0) rearms the song.
    scn::PondPlay play = freshPlay();
    scn::PondFrame last;
    EXPECT_EQ(countSongStarts(play, 0.0, kSingerMs - 1.0, 250.0, last), 0);
    EXPECT_EQ(countSongStarts(play, kSingerMs - 1.0, 60000.0, 250.0, last), 1);
    EXPECT_EQ(countSongStarts(play, 60000.0, 70000.0, 250.0, last), 0);
    play.singing = 0;
    EXPECT_EQ(countSongStarts(play, 70000.0, 70100.0, 50.0, last), 1);
}

TEST_F(PondFrameTest, FiftyFiguresThenThirtyOneInDrawingOrderAndAlways31Lights) {
    const struct {
        double t;
        int first;  // index of the first figure drawn
        bool face;
    } cases[] = {{0.0, -20, false}, {30000.0, -20, false}, {49999.0, -20, false},
                 {50000.0, -1, true}, {80000.0, -1, true}, {105000.0, -1, true}};
    for (const auto& c : cases) {
        scn::PondPlay play = freshPlay();
        const scn::PondFrame f = scn::stepPond(c.t - 20.0, c.t, script, play);
        ASSERT_EQ(f.figureCount, scn::kLastFigure - c.first + 1) << c.t;
        int lights = 0, faces = 0;
        for (int k = 0; k < f.figureCount; ++k) {
            EXPECT_EQ(f.figures[k].index, c.first + k) << c.t;
            lights += scn::castsLight(f.figures[k]) ? 1 : 0;
            faces += scn::showsFace(f.figures[k]) ? 1 : 0;
        }
        EXPECT_EQ(lights, scn::kLightCount) << c.t;
        EXPECT_EQ(faces, c.face ? 1 : 0) << c.t;
    }
    // The water moves with this update's time, the flames with the update before.
    scn::PondPlay play = freshPlay();
    const scn::PondFrame f = scn::stepPond(20000.0, 20040.0, script, play);
    EXPECT_FLOAT_EQ(f.wavePhase, 2.004f);
    EXPECT_EQ(f.flamePhase, 2.f);
    EXPECT_DOUBLE_EQ(scn::stepPond(0.0, 500.0, script, play).fadeOpacity, 0.5);
    EXPECT_LT(scn::stepPond(500.0, 1000.0, script, play).fadeOpacity, 0.0);
}

TEST_F(PondFrameTest, TheFaceFrameKeepsTheTurnAndIntensityFromBeforeTheirStep) {
    // Resting (state 1) the angle stays put; the song's start turns it back to 0 for the next
    // frames, but the face's first frame is drawn at the angle it had.
    scn::PondPlay play = freshPlay();
    play.turnState = 1;
    play.turnAngle = 37.f;
    play.turnPause = 10.f;
    const scn::PondFrame first = scn::stepPond(kSingerMs - 20.0, kSingerMs, script, play);
    ASSERT_TRUE(first.songStarts);
    EXPECT_EQ(first.figureTurn, 37.f);
    EXPECT_EQ(play.turnAngle, 0.f);

    // Inside the face interval the frame shows the intensity, which then sinks by 0.005 per ms.
    play.ohFactor = 2.f;
    const scn::PondFrame singing = scn::stepPond(80000.0, 80020.0, script, play);
    EXPECT_FALSE(singing.songStarts);
    EXPECT_EQ(singing.faceOhFactor, 2.f);
    EXPECT_NEAR(play.ohFactor, 1.9f, 1e-5);
    // Outside it the frame shows 1 while the intensity still steps.
    play.ohFactor = 2.f;
    EXPECT_EQ(scn::stepPond(60000.0, 60020.0, script, play).faceOhFactor, 1.f);
    EXPECT_NEAR(play.ohFactor, 1.9f, 1e-5);
}

TEST_F(PondFrameTest, TheFaceFollowsTheSongsOnsetsFromWhereTheSongIsHeard) {
    const std::vector<scn::SongOnset> onsets = {{26000.0, 2.f}, {30000.0, 2.1f}};
    script.songOnsets = &onsets;
    scn::PondPlay play = freshPlay();
    ASSERT_TRUE(scn::stepPond(kSingerMs - 20.0, kSingerMs, script, play).songStarts);
    EXPECT_EQ(play.songStartMs, kSingerMs);
    play.songStartMs += 190.0;  // what the scene adds for a device that still held 190 ms
    const double onset = play.songStartMs + 26000.0;
    const struct {
        double now;
        float shown;
    } cases[] = {
        {onset - 1.0, 1.f}, {onset, 2.f}, {onset + 100.0, 1.5f}, {onset + 400.0, 1.f},
        {play.songStartMs + 30010.0, 2.05f},
    };
    double previous = onset - 20.0;
    for (const auto& c : cases) {
        EXPECT_NEAR(scn::stepPond(previous, c.now, script, play).faceOhFactor, c.shown, 1e-4) << c.now;
        previous = c.now;
    }
}

TEST_F(PondFrameTest, ANoteFlaresTheDancersAfterThatUpdatesDecay) {
    scn::PondPlay play = freshPlay();
    play.coreSize[0] = 0.12;  // still sinking from an earlier flare
    scn::stepPond(9980.0, 10000.0, script, play);
    EXPECT_DOUBLE_EQ(play.coreSize[0], 0.13);  // decayed first, then flared: full size
    EXPECT_DOUBLE_EQ(play.flameSize[0], 0.4);
    scn::stepPond(10000.0, 10020.0, script, play);
    EXPECT_NEAR(play.coreSize[0], 0.129, 1e-12);
    EXPECT_NEAR(play.flameSize[0], 0.398, 1e-12);
    EXPECT_EQ(play.coreSize[1], 0.1);  // the wisp's and the face's never flare
}

TEST_F(PondFrameTest, TheDancersFlareOnTheFirstUpdateAtOrAfterEveryChannelElevenNoteOfTheSymphony) {
    NoteEvent* symphony = nullptr;
    const int count = readNoteTrack(std::string(NIMBREL_DATA_DIR) + "/sound/sinfo/symph40.txt", symphony);
    ASSERT_GT(count, 0);
    script.notes = symphony;
    script.noteCount = count;
    // The flare times the note dump asks for in the first minute: each note of channel 11,
    // caught by the first 60 Hz update that reaches it.
    std::vector<double> wanted;
    const double step = 1000.0 / 60.0;
    for (int i = 0; i < count; ++i) {
        if (symphony[i].channel != 11 || symphony[i].timeMs > 60000.0) continue;
        const double due = std::ceil(symphony[i].timeMs / step) * step;
        if (wanted.empty() || due - wanted.back() > 1e-6) wanted.push_back(due);
    }
    ASSERT_GT(wanted.size(), 20u);
    scn::PondPlay play = freshPlay();
    std::vector<double> flared;
    for (int n = 1; n * step <= 60000.0 + 1e-9; ++n) {
        scn::stepPond((n - 1) * step, n * step, script, play);
        if (play.coreSize[0] == 0.13) flared.push_back(n * step);
    }
    ASSERT_EQ(flared.size(), wanted.size());
    for (size_t k = 0; k < wanted.size(); ++k) EXPECT_NEAR(flared[k], wanted[k], 1e-6) << k;
    std::free(symphony);
}
