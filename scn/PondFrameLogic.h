// Pond frame without GL: one update of the pond's clock-driven state, and the frame it leaves for
// drawing.
#pragma once
#include "core/Rand15.h"
#include "music/NoteEvent.h"
#include "scn/PondCameraLogic.h"
#include "scn/PondFigureLogic.h"
#include "scn/PondSongLogic.h"

namespace scn {

constexpr int kFigureCount = kLastFigure - kFirstFigure + 1;  // trail, wisp and dancers: 50

// What carries from one update to the next. The rests and sizes come from the start-up; entry 0
// of the sizes is the dancers', entry 1 the wisp's and the face's (scene units; the flame's
// density is twice its size).
struct PondPlay {
    double coreRest = 0.0;  // the dancers' core radius at rest
    double flameRest = 0.0;  // the dancers' flame size at rest
    double coreSize[2] = {0.0, 0.0};
    double flameSize[2] = {0.0, 0.0};
    int turnState = 0;        // 0..3: swing, rest, swing back, rest
    float turnAngle = 0.f;    // the wisp's turn, degrees about y
    float turnPause = 0.f;    // measures the rests
    int singing = 0;          // 1 once the song was started in this run of the scene
    float ohFactor = 1.f;     // the face's singing intensity
    core::Rand15 faceRandom;  // draws the intensity's jumps (without the song's onsets)
    double songStartMs = 0.0;  // scene time at which the song is heard from its start
};

// What an update reads and never changes: the choreographies and the note track.
struct PondScript {
    PondCast cast;                        // wisp, trail, dancers and face; the singer's start
    cgy::Choreography* blend = nullptr;   // the camera before the singer
    cgy::Choreography* camera = nullptr;  // the camera from the singer on
    double fadeInMs = 0.0;                // the fade-in; also the camera clocks' divisor
    const NoteEvent* notes = nullptr;     // the note track the dancers flare on
    int noteCount = 0;
    int* noteHits = nullptr;              // scratch for kMaxNoteHits indices
    const std::vector<SongOnset>* songOnsets = nullptr;  // the song's onsets; none: at random
};

// Everything a drawn frame of the pond shows, as the last update left it.
struct PondFrame {
    PondCamera camera;
    double fadeOpacity = -1.0;  // of the black quad over the picture; negative: none
    float wavePhase = 0.f;      // scene time / 10000
    float flamePhase = 0.f;     // the same at the update before: the flames run one frame behind
    PondFigure figures[kFigureCount];  // in drawing order: the trail, the wisp or face, the dancers
    int figureCount = 0;
    float figureTurn = 0.f;     // degrees about y of the wisp, its trail and the face
    float faceOhFactor = 1.f;   // the face's "OhFactor"
    bool songStarts = false;    // this update started the song: fade the symphony, play the song
};

// One update from previousMs to nowMs (scene times in ms), in this order: the dancers' flare
// decays and flares on the notes; the wisp turns while it holds; the camera and the figures are
// placed for nowMs; the first time the face shows (showsFace) the song starts, singing is set and
// the turn goes back to 0 (the frame keeps the turn from before; songStartMs becomes nowMs, which
// the caller moves on by the sound's lead); and while the face shows, its intensity follows the
// song's onsets at nowMs - songStartMs, or without them steps at random (the frame then keeps the
// "OhFactor" from before).
PondFrame stepPond(double previousMs, double nowMs, const PondScript& script, PondPlay& play);

}  // namespace scn
