// findNotes: the notes of one channel that fall into a time window, for the per-frame flare test.
#pragma once
#include "music/NoteEvent.h"

// Most indices findNotes writes; the caller's buffer holds this many.
constexpr int kMaxNoteHits = 8192;

// Writes into hits (room for kMaxNoteHits) the ascending indices of the notes with the given
// channel, a non-negative volume and startMs < timeMs <= endMs; returns how many. Allocates nothing.
int findNotes(double startMs, double endMs, int channel, const NoteEvent* notes, int* hits,
              int noteCount);
