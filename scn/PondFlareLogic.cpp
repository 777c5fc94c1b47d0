// Pond flares: decay per frame and the note-driven flare.
#include "scn/PondFlareLogic.h"

#include "music/NoteQuery.h"

namespace scn {

void decayFlare(double coreRest, double flameRest, double& coreSize, double& flameSize) {
    // Steps are per call, not per millisecond; a size at or below its rest is left alone.
    if (coreRest < coreSize) coreSize -= 0.001;
    if (flameRest < flameSize) flameSize -= 0.002;
}

bool flareOnNotes(double previousMs, double nowMs, const NoteEvent* notes, int noteCount, int* hits,
                  double& coreSize, double& flameSize) {
    // A null or empty track never flares.
    if (!notes || noteCount <= 0) return false;
    // One hit or many set the same sizes.
    if (findNotes(previousMs, nowMs, kFlareChannel, notes, hits, noteCount) < 1)
        return false;
    coreSize = kFlareCore;
    flameSize = kFlareFlame;
    return true;
}

}  // namespace scn
