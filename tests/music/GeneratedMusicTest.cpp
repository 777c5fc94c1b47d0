// Checks of the generated music: the symphony's note dump against its audio, and the oggs' format.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OggInfo.h"
#include "music/NoteQuery.h"
#include "music/NoteTrackReader.h"

namespace {

const std::string kDataDir = NIMBREL_DATA_DIR;
const std::string kSymphonyDump = kDataDir + "/sound/sinfo/symph40.txt";
const std::string kSymphonyAudio = kDataDir + "/sound/sinfo/symph40.ogg";

constexpr int kFlareChannel = 11;

// The symphony's note table, read once for all tests of the suite.
class SymphonyTrack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { count_ = readNoteTrack(kSymphonyDump, notes_); }
    static void TearDownTestSuite() {
        std::free(notes_);
        notes_ = nullptr;
    }
    static std::vector<NoteEvent> channelNotes(int channel) {
        std::vector<NoteEvent> out;
        for (int i = 0; i < count_; ++i)
            if (notes_[i].channel == channel) out.push_back(notes_[i]);
        return out;
    }
    static inline NoteEvent* notes_ = nullptr;
    static inline int count_ = 0;
};

TEST_F(SymphonyTrack, HoldsSeveralHundredFlareNotesAtAPlayableRate) {
    ASSERT_GT(count_, 0) << kSymphonyDump;
    EXPECT_LT(count_, 8192);
    const std::vector<NoteEvent> flare = channelNotes(kFlareChannel);
    ASSERT_GE(flare.size(), 200u);
    for (const NoteEvent& n : flare) EXPECT_GT(n.volume, 0) << "silent flare note at tick " << n.tick;

    // Articulated theme: 1.5 to 7 notes per second on average, onsets of one voice apart.
    const double spanS = (flare.back().timeMs - flare.front().timeMs) / 1000.0;
    const double rate = (flare.size() - 1) / spanS;
    EXPECT_GE(rate, 1.5);
    EXPECT_LE(rate, 7.0);
    double shortestGapMs = 1e9;
    for (size_t i = 1; i < flare.size(); ++i)
        shortestGapMs = std::min(shortestGapMs, flare[i].timeMs - flare[i - 1].timeMs);
    EXPECT_GE(shortestGapMs, 60.0);

    // The lights flare during the 50 s the scene plays the piece: no gap longer than 6 s.
    int hits[kMaxNoteHits];
    for (double t = 0; t < 50000; t += 6000)
        EXPECT_GT(findNotes(t, t + 6000, kFlareChannel, notes_, hits, count_), 0) << "at " << t << " ms";
}

TEST_F(SymphonyTrack, NotesLieWithinTheRenderedAudio) {
    const OggInfo audio = readOggInfo(kSymphonyAudio);
    ASSERT_TRUE(audio.valid) << kSymphonyAudio;
    ASSERT_GT(count_, 0);
    double first = notes_[0].timeMs, last = notes_[0].timeMs;
    for (int i = 0; i < count_; ++i) {
        first = std::min(first, notes_[i].timeMs);
        last = std::max(last, notes_[i].timeMs);
    }
    EXPECT_GE(first, 0.0);
    EXPECT_LT(last / 1000.0, audio.durationS - 1.0);  // the last note still sounds before the end
}

// Every track of the dump lists its events at non-decreasing absolute ticks.
TEST(SymphonyDump, TimesAscendWithinEachTrack) {
    std::ifstream in(kSymphonyDump);
    ASSERT_TRUE(in) << kSymphonyDump;
    std::string line;
    int tracks = 0, noteOns = 0;
    long previous = -1;
    while (std::getline(in, line)) {
        if (line == "Track start") {
            ++tracks;
            previous = -1;
        } else if (line.rfind("Time=", 0) == 0) {
            const long tick = std::stol(line.substr(5));
            EXPECT_GE(tick, previous) << line;
            previous = tick;
            if (line.find("  Note on, chan=") != std::string::npos) ++noteOns;
        }
    }
    EXPECT_GE(tracks, 4);
    EXPECT_GE(noteOns, 1000);  // a full orchestra over more than a minute
}

struct AudioCase {
    const char* path;
    double minS, maxS;
};

TEST(PondAudio, IsStereo22050HzOfTheRightLength) {
    // The credits' farewell lasts a little longer than their 50 s, which fade it out.
    const AudioCase cases[] = {{"/sound/sinfo/symph40.ogg", 75, 95},
                               {"/sound/velmo/velmo.ogg", 55, 62},
                               {"/sound/credits/farewell.ogg", 50.5, 56}};
    for (const AudioCase& c : cases) {
        SCOPED_TRACE(c.path);
        const OggInfo info = readOggInfo(kDataDir + c.path);
        ASSERT_TRUE(info.valid);
        EXPECT_EQ(info.sampleRate, 22050);
        EXPECT_EQ(info.channels, 2);
        EXPECT_GE(info.durationS, c.minS);
        EXPECT_LE(info.durationS, c.maxS);
    }
}

}  // namespace
