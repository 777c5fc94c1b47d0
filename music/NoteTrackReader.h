// readNoteTrack: reads the text ("mftext") dump of a MIDI file into note-on records of channels 10-12.
#pragma once
#include <string>
#include "music/NoteEvent.h"

// Reader failure codes; success returns the note count (0 or more).
constexpr int kNoteTempoAllocFailed = -1;  // tempo array could not be allocated
constexpr int kNoteNotesAllocFailed = -2;  // note array could not be allocated
constexpr int kNoteFileOpenFailed = -3;    // the dump does not open for reading
constexpr int kNoteTempoGrowFailed = -4;   // tempo array could not be enlarged
constexpr int kNoteNotesGrowFailed = -5;   // note array could not be enlarged

// Reads the dump at path. On success stores a malloc'ed note array through out (also when it
// holds no notes; the caller releases it with free()) and returns the note count, with timeMs
// filled from the dump's division and tempo changes. On failure returns one of the negative codes
// above, leaves out unchanged and has released everything it took. Prints only the growth lines.
int readNoteTrack(const char* path, NoteEvent*& out);

inline int readNoteTrack(const std::string& path, NoteEvent*& out) {
    return readNoteTrack(path.c_str(), out);
}
