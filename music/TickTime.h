// ticksToMs: converts a MIDI tick to ms through a list of tempo changes and the division.
#pragma once
#include "music/TempoChange.h"

// Time of tick in ms. changes are used in file order; no change gives 0, a tick before the
// first change yields a negative time. division is ticks per quarter note.
double ticksToMs(int tick, const TempoChange* changes, int changeCount, int division);
