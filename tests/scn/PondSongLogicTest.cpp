// Pond song: reading the onset file, and the face's intensity after each sung onset.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scn/PondSongLogic.h"

TEST(PondSong, ReadsOnsetsAndRefusesDamagedText) {
    std::vector<scn::SongOnset> onsets;
    std::string reason;
    ASSERT_TRUE(scn::parseSongOnsets("# header\n0 2\n480 1.9\n\n1000 2.1\r\n", onsets, reason)) << reason;
    ASSERT_EQ(onsets.size(), 3u);
    EXPECT_DOUBLE_EQ(onsets[1].ms, 480.0);
    EXPECT_FLOAT_EQ(onsets[2].peak, 2.1f);

    const struct {
        const char* text;
        const char* reason;
    } bad[] = {
        {"", "no onsets"},
        {"# only a header\n", "no onsets"},
        {"100 2\n@@ garbage 12 x @@\n", "line 2"},  // what the fault matrix's damage leaves
        {"100\n", "line 1"},
        {"100 2 7\n", "line 1"},
        {"100 2\n100 2\n", "ascend"},
        {"200 2\n100 2\n", "ascend"},
        {"-5 2\n", "ascend"},
        {"100 0.5\n", "peak"},
        {"100 nan\n", "line 1"},
    };
    for (const auto& c : bad) {
        std::vector<scn::SongOnset> kept = onsets;
        EXPECT_FALSE(scn::parseSongOnsets(c.text, kept, reason)) << c.text;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << ": " << reason;
        EXPECT_EQ(kept.size(), 3u) << c.text;  // left as it was
    }
}

TEST(PondSong, IntensityPeaksAtEachOnsetAndSinksBackTo1) {
    const std::vector<scn::SongOnset> onsets = {{1000.0, 2.0f}, {1100.0, 1.9f}, {2000.0, 2.1f}};
    const struct {
        double ms;
        float expected;
    } cases[] = {
        {0.0, 1.f},      {999.9, 1.f},   // at rest before the first onset
        {1000.0, 2.f},                   // the peak on the onset itself
        {1050.0, 1.75f},                 // 0.005 per ms
        {1100.0, 1.9f},                  // the next onset restarts the decay from its own peak
        {1200.0, 1.4f},  {1400.0, 1.f},  // never below 1
        {2000.0, 2.1f},  {1e9, 1.f},
    };
    for (const auto& c : cases) EXPECT_NEAR(scn::songOhFactor(onsets, c.ms), c.expected, 1e-5) << c.ms;
}

TEST(PondSong, TheGeneratedFileHoldsTheSongsOnsets) {
    std::ifstream file(std::string(NIMBREL_DATA_DIR) + "/sound/velmo/velmo-onsets.txt");
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<scn::SongOnset> onsets;
    std::string reason;
    ASSERT_TRUE(scn::parseSongOnsets(text.str(), onsets, reason)) << reason;
    // The song is 57.6 s long; the face sings from 25.5 s into it (75.5 s of scene time) to its
    // end: there it must show onsets, at least one every two seconds on average.
    EXPECT_LT(onsets.back().ms, 57600.0);
    int sung = 0;
    for (const scn::SongOnset& o : onsets) {
        if (o.ms > 25500.0 && o.ms < 50000.0) ++sung;
        EXPECT_GE(o.peak, 1.9f);
        EXPECT_LE(o.peak, 2.1f);
    }
    EXPECT_GE(sung, 12);
}
