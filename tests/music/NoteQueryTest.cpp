// findNotes: window bounds, channel and volume tests, index order and the 8192 cap.
#include <vector>

#include <gtest/gtest.h>

#include "music/NoteQuery.h"

namespace {

// Fields in aggregate order: time in ms, tick 0, channel, pitch 60, then volume, which defaults to
// 64.
NoteEvent note(double timeMs, int channel, int volume = 64) {
    return NoteEvent{timeMs, 0, channel, 60, volume};
}

TEST(FindNotes, WindowExcludesItsStartAndIncludesItsEnd) {
    const NoteEvent notes[] = {note(1000, 11), note(1000.5, 11), note(1500, 11), note(1500.5, 11)};
    std::vector<int> hits(kMaxNoteHits, -1);
    // The window is open at its start and closed at its end, so of times 1000, 1000.5, 1500 and
    // 1500.5 only indices 1 and 2 fall in.
    ASSERT_EQ(findNotes(1000, 1500, 11, notes, hits.data(), 4), 2);
    EXPECT_EQ(hits[0], 1);
    EXPECT_EQ(hits[1], 2);
}

TEST(FindNotes, FindsOnlyTheChannelAndNonNegativeVolumes) {
    const NoteEvent notes[] = {note(10, 10), note(20, 11, 0), note(30, 12), note(40, 11, -1),
                               note(50, 11, 127)};
    std::vector<int> hits(kMaxNoteHits, -1);
    // Index 3 on channel 11 is dropped for its volume of -1, so only indices 1 and 4 remain.
    ASSERT_EQ(findNotes(0, 100, 11, notes, hits.data(), 5), 2);
    EXPECT_EQ(hits[0], 1);  // volume 0 counts as a note
    EXPECT_EQ(hits[1], 4);
    EXPECT_EQ(findNotes(0, 100, 10, notes, hits.data(), 5), 1);
    EXPECT_EQ(findNotes(0, 100, 11, notes, hits.data(), 0), 0);
}

TEST(FindNotes, StopsAt8192Hits) {
    std::vector<NoteEvent> notes;
    // Times run from 1 ms to about 91 ms, all inside the window; index 3 is on channel 12, so from
    // hit 3 on hit k holds index k+1 and the last stored hit is 8192.
    for (int i = 0; i < 9000; ++i) notes.push_back(note(1 + i * 0.01, i == 3 ? 12 : 11));
    std::vector<int> hits(kMaxNoteHits + 1, -1);
    ASSERT_EQ(findNotes(0, 1000, 11, notes.data(), hits.data(), int(notes.size())), kMaxNoteHits);
    EXPECT_EQ(hits[2], 2);
    EXPECT_EQ(hits[3], 4);
    EXPECT_EQ(hits[kMaxNoteHits - 1], kMaxNoteHits);  // last index written, skipping note 3
    EXPECT_EQ(hits[kMaxNoteHits], -1);                // nothing past the cap
}

}  // namespace
