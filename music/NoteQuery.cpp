// Linear time-window query over the note table.
#include "music/NoteQuery.h"

int findNotes(double startMs, double endMs, int channel, const NoteEvent* notes, int* hits,
              int noteCount) {
    int found = 0;
    // Stops at kMaxNoteHits, so later matches in a crowded window are lost.
    for (int i = 0; i < noteCount && found < kMaxNoteHits; ++i) {
        const NoteEvent& note = notes[i];
        // Window open at start, closed at end: back-to-back frames count each note once.
        if (note.channel == channel && note.volume >= 0 && note.timeMs > startMs &&
            note.timeMs <= endMs)
            hits[found++] = i;
    }
    return found;
}
