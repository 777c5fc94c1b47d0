// Reader tests: failure codes, channel filter, carried numbers, growth, long lines, real mftext dumps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "music/NoteTrackReader.h"

namespace {

// Writes one note-on line in the dump's layout, two spaces after the tick, ending in a newline.
std::string noteLine(int tick, int channel, int pitch, int volume) {
    return "Time=" + std::to_string(tick) + "  Note on, chan=" + std::to_string(channel) +
           " pitch=" + std::to_string(pitch) + " vol=" + std::to_string(volume) + "\n";
}

TEST(NoteTrackReader, MissingFileFailsWithMinus3AndLeavesOutUnchanged) {
    NoteEvent sentinel{};
    NoteEvent* out = &sentinel;
    // -3 is the result for a file that cannot be opened; out still points at the sentinel, so no
    // array was handed over on failure.
    EXPECT_EQ(readNoteTrack(::testing::TempDir() + "nim_music_no_such_dump.txt", out), -3);
    EXPECT_EQ(out, &sentinel);
}

TEST(NoteTrackReader, EmptyFileGivesZeroNotesAndHandsOverTheArray) {
    TrackFile file("");
    EXPECT_EQ(file.read(), 0);
    // Even with no notes an array is handed over, which TrackFile frees.
    EXPECT_NE(file.notes, nullptr);
}

TEST(NoteTrackReader, StoresOnlyChannels10To12) {
    std::string text;
    // Channel c gets tick 10c and pitch 60+c, so kept record i has channel 10+i, pitch 70+i and
    // tick (10+i)*10.
    for (int channel = 8; channel <= 14; ++channel) text += noteLine(channel * 10, channel, 60 + channel, 50);
    TrackFile file(text);
    ASSERT_EQ(file.read(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.notes[i].channel, 10 + i);
        EXPECT_EQ(file.notes[i].pitch, 70 + i);
        EXPECT_EQ(file.notes[i].tick, (10 + i) * 10);
    }
}

TEST(NoteTrackReader, KeepsNotesWithVolumeZero) {
    // A note-on with vol=0 is stored as a note, not dropped or treated as a note-off.
    TrackFile file(noteLine(5, 11, 67, 0));
    ASSERT_EQ(file.read(), 1);
    EXPECT_EQ(file.notes[0].volume, 0);
    EXPECT_EQ(file.notes[0].pitch, 67);
}

// Numbers carry over between lines; a note line without "chan=" is not filtered by channel.
TEST(NoteTrackReader, CarriesNumbersFromLineToLine) {
    TrackFile file(
        "Time=10  Note on, chan=11 pitch=64 vol=50\n"
        "Time=20  Note on, chan=12 vol=40\n"           // pitch from the line before
        "Time=xx  Note on, chan=10 pitch=62 vol=30\n"  // unreadable tick keeps 20
        "Time=40  Note on, chan=9 pitch=50 vol=1\n"    // skipped, but channel is now 9
        "Time=50  Note on, pitch=52 vol=2\n"           // no chan=: stored with channel 9
        "Note on, chan=11 pitch=70 vol=3\n");          // no Time=: not a note line
    // Four of the six lines are stored: the chan=9 line is filtered out and the last line is not a
    // note line.
    ASSERT_EQ(file.read(), 4);
    const int expected[4][4] = {{10, 11, 64, 50}, {20, 12, 64, 40}, {20, 10, 62, 30}, {50, 9, 52, 2}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.notes[i].tick, expected[i][0]);
        EXPECT_EQ(file.notes[i].channel, expected[i][1]);
        EXPECT_EQ(file.notes[i].pitch, expected[i][2]);
        EXPECT_EQ(file.notes[i].volume, expected[i][3]);
    }
}

// A line longer than 4094 characters is read in pieces, each scanned as a line of its own.
TEST(NoteTrackReader, ReadsLongLinesInPieces) {
    std::string first = "Time=5  Note on, chan=11 pitch=60";
    // Padding with spaces to 4094 characters and no newline puts Time=7 at the start of the next
    // piece; the first piece, lacking vol=, yields no note, so the first record is the tick-7
    // note.
    first.append(4094 - first.size(), ' ');  // "vol=" of this note falls into the next piece
    TrackFile file(first + "Time=7  Note on, chan=11 pitch=61 vol=71\n" + noteLine(9, 11, 62, 72));
    ASSERT_EQ(file.read(), 2);
    EXPECT_EQ(file.notes[0].tick, 7);
    EXPECT_EQ(file.notes[0].pitch, 61);
    EXPECT_EQ(file.notes[1].tick, 9);
}

struct GrowthCase {
    int notes;
    const char* console;
};

// The array starts with room for 8192 and grows by 8192 each time an append fills it: 8191 notes
// print nothing, 8192 grow once to 16384, 16384 grow twice to 24576.
TEST(NoteTrackReader, GrowsTheNoteArrayWhenAnAppendFillsIt) {
    const GrowthCase cases[] = {
        {8191, ""},
        {8192, "i> notebuf[8192] resize...\ni> new notebuf size: 16384\n"},
        {16384,
         "i> notebuf[8192] resize...\ni> new notebuf size: 16384\n"
         "i> notebuf[16384] resize...\ni> new notebuf size: 24576\n"},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.notes);
        std::string text;
        // Pitch and volume cycle within 0-127 and 1-127, so every line is a stored note whose tick
        // shows its position.
        for (int i = 0; i < c.notes; ++i) text += noteLine(i, 11, i % 128, 1 + i % 127);
        TrackFile file(text);
        ::testing::internal::CaptureStdout();
        const int count = file.read();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.console);
        ASSERT_EQ(count, c.notes);
        EXPECT_EQ(file.notes[c.notes - 1].tick, c.notes - 1);  // every record survived the moves
        EXPECT_EQ(file.notes[c.notes - 1].pitch, (c.notes - 1) % 128);
    }
}

TEST(NoteTrackReader, GrowsTheTempoArrayWhenAnAppendFillsIt) {
    std::string text = "Header format=0 ntrks=1 division=1\n";
    // Division 1 and 1000 microseconds per quarter make each tick exactly 1 ms, however many tempo
    // changes are stacked.
    for (int i = 0; i < 8192; ++i)
        text += "Time=" + std::to_string(i) + "  Tempo, microseconds-per-MIDI-quarter-note=1000\n";
    text += noteLine(8192, 11, 60, 9);
    TrackFile file(text);
    ::testing::internal::CaptureStdout();
    const int count = file.read();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "i> tempobuf[8192] resize...\ni> new tempobuf size: 16384\n");
    ASSERT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(file.notes[0].timeMs, 8192.0);  // 1 ms per tick through all changes
}

struct TimingCase {
    const char* name;
    const char* head;  // header and tempo lines in front of a note at tick 960
    double expectedMs;
};

TEST(NoteTrackReader, ConvertsTicksWithTheDumpsDivisionAndTempi) {
    const TimingCase cases[] = {
        {"one tempo", "Header format=0 ntrks=1 division=480\n"
                      "Time=0  Tempo, microseconds-per-MIDI-quarter-note=500000\n", 1000.0},
        {"tempo change", "Header format=0 ntrks=1 division=480\n"
                         "Time=0  Tempo, microseconds-per-MIDI-quarter-note=500000\n"
                         "Time=480  Tempo, microseconds-per-MIDI-quarter-note=250000\n", 750.0},
        {"no header: division 1", "Time=0  Tempo, microseconds-per-MIDI-quarter-note=500\n", 480.0},
        {"no tempo", "Header format=0 ntrks=1 division=480\n", 0.0},
    };
    // Worked numbers for the note at tick 960: at division 480 and 500000 us it is two quarters of
    // 0.5 s, 1000 ms; with 250000 us from tick 480 it is 500 + 250 = 750 ms; with no header the
    // division is 1, so 960 ticks of 0.5 ms give 480 ms; with no tempo the time stays 0.
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrackFile file(std::string(c.head) + noteLine(960, 11, 60, 80));
        ASSERT_EQ(file.read(), 1);
        EXPECT_EQ(file.notes[0].tick, 960);
        EXPECT_DOUBLE_EQ(file.notes[0].timeMs, c.expectedMs);
    }
}

// A dump as the classic mftext prints it: only note-on events of channels 10-12 become notes.
TEST(NoteTrackReader, ReadsAnMftextDump) {
    // Tempo lines of the first track govern notes of the others; program, parameter, note-off,
    // meta and channel 1 lines give no notes.
    TrackFile file(
        "Header format=1 ntrks=3 division=480\n"
        "Track start\n"
        "Time=0  Meta Text, type=0x03 (Sequence/Track Name)  leng=7\n"
        "     Text <Tempo 1>\n"
        "Time=0  Time signature=4/4  MIDI-clocks/click=24  32nd-notes/24th-MIDI-clocks=8\n"
        "Time=0  Tempo, microseconds-per-MIDI-quarter-note=500000\n"
        "Time=1920  Tempo, microseconds-per-MIDI-quarter-note=1000000\n"
        "Time=3840  Meta event, end of track\n"
        "Track end\n"
        "Track start\n"
        "Time=0  Program, chan=11 program=45\n"
        "Time=0  Parameter, chan=11 c1=7 c2=100\n"
        "Time=960  Note on, chan=11 pitch=67 vol=80\n"
        "Time=1200  Note off, chan=11 pitch=67 vol=0\n"
        "Time=2400  Note on, chan=11 pitch=70 vol=90\n"
        "Time=2640  Note off, chan=11 pitch=70 vol=64\n"
        "Time=3840  Meta event, end of track\n"
        "Track end\n"
        "Track start\n"
        "Time=480  Note on, chan=1 pitch=43 vol=70\n"
        "Time=480  Note on, chan=12 pitch=55 vol=60\n"
        "Track end\n");
    ASSERT_EQ(file.read(), 3);
    // Tick 2400 spans 1920 ticks at 0.5 s a quarter, 2000 ms, then 480 ticks at 1 s, 1000 ms, for
    // 3000 ms; the tick-480 note of channel 12 is 500 ms yet comes last, so records keep file
    // order rather than time order.
    const double expectedMs[3] = {1000.0, 2000.0 + 480 * 1000000.0 / 480000.0, 500.0};
    const int expectedPitch[3] = {67, 70, 55};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.notes[i].pitch, expectedPitch[i]);
        EXPECT_DOUBLE_EQ(file.notes[i].timeMs, expectedMs[i]);
    }
}

}  // namespace
