// Checks of the generated music: the symphony's note dump against its audio, the oggs' format,
// and how the title's theme begins and hands over to the tunnel.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OggInfo.h"
#include "audio/VorbisClip.h"
#include "music/NoteQuery.h"
#include "music/NoteTrackReader.h"
#include "scn/TitleLogic.h"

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
    // The credits' farewell lasts a little longer than their 50 s, which fade it out; the title's
    // theme a little longer than the title's 32 s, silent past them.
    const AudioCase cases[] = {{"/sound/sinfo/symph40.ogg", 75, 95},
                               {"/sound/velmo/velmo.ogg", 55, 62},
                               {"/sound/credits/farewell.ogg", 50.5, 56},
                               {"/sound/title/nightfall.ogg", 32.0, 34.0}};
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

// The level (dBFS, RMS over both sides) of each 100 ms of pcm.
std::vector<double> levels100Ms(const audio::Pcm& pcm) {
    const int64_t window = audio::kSampleRate / 10;
    std::vector<double> out;
    for (int64_t at = 0; at + window <= pcm.frames(); at += window) {
        double sum = 0.0;
        for (int64_t i = 2 * at; i < 2 * (at + window); ++i) {
            const double s = pcm.samples[size_t(i)] / 32768.0;
            sum += s * s;
        }
        out.push_back(10.0 * std::log10(sum / double(2 * window) + 1e-20));
    }
    return out;
}

// The title's theme is heard from the title's first moment and never falls silent for 2 s while
// the title runs, then has breathed out by the title's end, where the tunnel's music starts.
TEST(TitleTheme, SoundsFromTheStartAndIsSilentByTheCut) {
    audio::Pcm pcm;
    std::string error;
    ASSERT_EQ(audio::decodeVorbisFile(kDataDir + "/sound/title/nightfall.ogg", pcm, error),
              audio::DecodeResult::kOk) << error;
    const std::vector<double> level = levels100Ms(pcm);
    const size_t cut = size_t(scn::kTitleThemeEndMs / 100.0);  // the window that starts at the cut
    ASSERT_GT(level.size(), cut);
    EXPECT_GT(level[0], -40.0) << "the first 100 ms";
    int quiet = 0, longestQuiet = 0;  // windows below -50 dBFS in a row
    for (size_t k = 0; k < cut - 3; ++k) {
        quiet = level[k] < -50.0 ? quiet + 1 : 0;
        longestQuiet = std::max(longestQuiet, quiet);
    }
    EXPECT_LT(longestQuiet, 20) << "windows of 100 ms below -50 dBFS before the cut";
    // Its loudest tenth of a second is loud enough for a whole piece around -19 LUFS.
    EXPECT_GT(*std::max_element(level.begin(), level.end()), -20.0);
    // Fading over its last seconds: each second quieter than the one before, silent at the cut.
    for (size_t k = cut - 30; k + 10 <= cut - 10; k += 10)
        EXPECT_LT(level[k + 10], level[k]) << "at " << (k + 10) / 10.0 << " s";
    for (size_t k = cut - 2; k < level.size(); ++k) EXPECT_LT(level[k], -50.0) << "at " << k / 10.0 << " s";
}

}  // namespace
