// Pond frame: the order of one update's logic steps and what each leaves for the frame.
#include "scn/PondFrameLogic.h"

#include "scn/PondFlareLogic.h"
#include "scn/PondSingLogic.h"
#include "scn/PondTurnLogic.h"

namespace scn {

PondFrame stepPond(double previousMs, double nowMs, const PondScript& script, PondPlay& play) {
    const PondCast& cast = script.cast;
    PondFrame frame;
    // The camera comes from nowMs alone, before any figure is placed.
    frame.camera = pondCamera(nowMs, script.fadeInMs, cast.singerStartMs, *script.blend,
                              *script.camera);
    frame.fadeOpacity = fadeOpacity(nowMs, script.fadeInMs);
    frame.wavePhase = static_cast<float>(nowMs / 10000.0);
    // Taken from previousMs, so the flames lag the waves by one update.
    frame.flamePhase = static_cast<float>(previousMs / 10000.0);

    // Decay runs before the flare, so an update with a note ends exactly at 0.13 and 0.4; only
    // entry 0, the dancers' sizes, changes here.
    decayFlare(play.coreRest, play.flameRest, play.coreSize[0], play.flameSize[0]);
    flareOnNotes(previousMs, nowMs, script.notes, script.noteCount, script.noteHits,
                 play.coreSize[0], play.flameSize[0]);
    // The turn reads whether the single choreography holds at nowMs in seconds.
    stepTurn(cast.single->isHoldAt(nowMs / 1000.0), previousMs, nowMs, play.turnState,
             play.turnAngle, play.turnPause);
    frame.figureTurn = play.turnAngle;

    for (int i = kFirstFigure; i <= kLastFigure; ++i) {
        if (!figureShown(i, nowMs, cast.singerStartMs)) continue;
        const PondFigure f = figureAt(i, nowMs, cast);
        // At most 50 indices pass the loop, so figureCount stays within kFigureCount.
        frame.figures[frame.figureCount++] = f;
        if (!showsFace(f)) continue;
        // singing gates this block, so the song starts on only the first update that shows the
        // face.
        if (play.singing == 0) {
            frame.songStarts = true;
            play.turnAngle = 0.f;
            play.singing = 1;
            play.songStartMs = nowMs;
        }
        if (script.songOnsets && !script.songOnsets->empty()) {
            play.ohFactor = songOhFactor(*script.songOnsets, nowMs - play.songStartMs);
            // With onsets, the frame gets the intensity computed in this same update.
            frame.faceOhFactor = faceOhFactor(nowMs, play.ohFactor);
        } else {
            frame.faceOhFactor = faceOhFactor(nowMs, play.ohFactor);
            stepOhFactor(previousMs, nowMs, play.ohFactor, play.faceRandom);
        }
    }
    return frame;
}

}  // namespace scn
