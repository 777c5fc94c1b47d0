// Fuzz target: the note-dump reader, then the window query over every note it returned.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "music/NoteQuery.h"
#include "music/NoteTrackReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeInput("symph.txt", data, size);
    NoteEvent* notes = nullptr;
    const int count = readNoteTrack(path, notes);
    // kNoteNotesGrowFailed is the lowest code the reader may return, and a negative count ends the
    // input before any query is made.
    fuzz::require(count >= kNoteNotesGrowFailed, "reader code is a note count or a failure code");
    if (count < 0) return 0;
    fuzz::require(notes != nullptr, "a read hands over the note array");
    // This single static buffer serves every run. Each query writes only its first found entries,
    // and only those are read back.
    static int hits[kMaxNoteHits];
    for (int channel = 10; channel <= 12; ++channel) {
        // The window's bounds are infinite, so no note is left out by its time and only the
        // channel filters.
        const int found = findNotes(-INFINITY, INFINITY, channel, notes, hits, count);
        fuzz::require(found >= 0 && found <= count && found <= kMaxNoteHits, "hits within the notes");
        for (int i = 0; i < found; ++i)
            fuzz::require(hits[i] >= 0 && hits[i] < count && (i == 0 || hits[i] > hits[i - 1]), "hits ascend");
    }
    // The reader hands the array to the caller, who releases it with std::free once every query is
    // done.
    std::free(notes);
    return 0;
}
