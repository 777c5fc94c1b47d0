// Pond flares: channel-11 notes on the first frame at or after them, window bounds, and the decay to rest.
#include <gtest/gtest.h>

#include <vector>

#include "music/NoteQuery.h"
#include "scn/PondFlareLogic.h"

namespace {

NoteEvent note(double ms, int channel, int volume = 80) { return NoteEvent{ms, 0, channel, 60, volume}; }

}  // namespace

TEST(PondFlare, ChannelElevenNotesFlareOnTheFirstFrameAtOrAfterThem) {
    const std::vector<NoteEvent> notes = {note(9000.0, 10), note(10000.0, 11), note(12000.0, 12),
                                          note(14000.0, 11, 0)};
    static int hits[kMaxNoteHits];
    const struct {
        double previous, now;
        bool flares;
    } cases[] = {
        {9980.0, 9999.9, false},    // the note is still 0.1 ms ahead of the window
        {9990.0, 10000.0, true},    // first frame reaching the note
        {9995.0, 10010.0, true},    // first frame past it
        {10000.0, 10020.0, false},  // the window start is exclusive: already flared
        {10480.0, 10520.0, false},  // no trace of the old half-second delay
        {8900.0, 9100.0, false},    // channel 10
        {11900.0, 12100.0, false},  // channel 12
        {13900.0, 14100.0, true},   // a silent note (volume 0) still counts
        {8500.0, 10500.0, true},    // a long frame (the plus key) still catches it
    };
    for (const auto& c : cases) {
        double core = 0.1, flame = 0.2;
        const bool flared = scn::flareOnNotes(c.previous, c.now, notes.data(), static_cast<int>(notes.size()),
                                              hits, core, flame);
        EXPECT_EQ(flared, c.flares) << c.previous << ".." << c.now;
        EXPECT_DOUBLE_EQ(core, c.flares ? 0.13 : 0.1) << c.previous;
        EXPECT_DOUBLE_EQ(flame, c.flares ? 0.4 : 0.2) << c.previous;
    }
    double core = 0.1, flame = 0.2;
    EXPECT_FALSE(scn::flareOnNotes(0.0, 1e9, nullptr, 0, hits, core, flame));
}

TEST(PondFlare, DecaysBackToRestInAbout30And100Frames) {
    double core = 0.13, flame = 0.4;
    int coreFrames = 0, flameFrames = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        scn::decayFlare(0.1, 0.2, core, flame);
        if (core > 0.1 + 1e-9) coreFrames = frame;
        if (flame > 0.2 + 1e-9) flameFrames = frame;
    }
    EXPECT_GE(coreFrames, 29);
    EXPECT_LE(coreFrames, 30);
    EXPECT_GE(flameFrames, 99);
    EXPECT_LE(flameFrames, 100);
    // Rest is reached to within one step and never undershot by more.
    EXPECT_NEAR(core, 0.1, 0.001);
    EXPECT_NEAR(flame, 0.2, 0.002);
    // At rest nothing changes.
    double restCore = 0.1, restFlame = 0.2;
    scn::decayFlare(0.1, 0.2, restCore, restFlame);
    EXPECT_EQ(restCore, 0.1);
    EXPECT_EQ(restFlame, 0.2);
}
