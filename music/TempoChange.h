// TempoChange: one tempo event of the note track, as a tick and microseconds per quarter note.
#pragma once

struct TempoChange {
    int tick;                    // MIDI ticks of the line the tempo stands on
    int microsecondsPerQuarter;  // us per quarter note
};

static_assert(sizeof(TempoChange) == 8, "TempoChange is an 8-byte record");
