// Pond flares without GL: the dancers' core and flame sizes, flaring on channel-11 notes.
#pragma once
#include "music/NoteEvent.h"

namespace scn {

constexpr int kFlareChannel = 11;        // the note-track channel the dancers follow
constexpr double kFlareCore = 0.13;      // core radius right after a flare
constexpr double kFlareFlame = 0.4;      // flame size right after a flare (density 2 x size)

// Once per frame: a size above its rest shrinks by 0.001 (core) and 0.002 (flame).
void decayFlare(double coreRest, double flameRest, double& coreSize, double& flameSize);

// When a channel-11 note lies in (previousMs, nowMs], sets the core to 0.13 and the flame to 0.4
// and returns true: a flare shows on the first frame at or after its note, on the clock of what
// the listener hears. hits is scratch room for kMaxNoteHits indices.
bool flareOnNotes(double previousMs, double nowMs, const NoteEvent* notes, int noteCount, int* hits,
                  double& coreSize, double& flameSize);

}  // namespace scn
