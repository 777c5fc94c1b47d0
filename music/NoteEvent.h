// NoteEvent: one note-on event of the note track, with its time in ms and in MIDI ticks.
#pragma once

struct NoteEvent {
    double timeMs;  // ms from the start of the piece
    int tick;       // MIDI ticks, as read after "Time="
    int channel;    // 1-based channel as printed in the dump (10, 11 or 12)
    int pitch;      // MIDI key number
    int volume;     // note-on velocity; 0 is kept as a note
};

static_assert(sizeof(NoteEvent) == 24, "NoteEvent is a 24-byte record");
