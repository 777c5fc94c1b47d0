// TunnelSound: the train's rattle: the numbered clips, the speed they follow and the mixer's handler.
#pragma once
#include <SDL_mixer.h>

#include <atomic>

#include "scn/TunnelLogic.h"

namespace scn {

// Train sound i in entry i (loader thread fills entries 0..trainSoundCount-1; the rest stay null).
extern Mix_Chunk* trainSounds[kTrainSoundSlots];
// The train's speed factor (path units per ms of scene clock): written by the frame on the main
// thread, read by the channel-finished handler on the mixer's thread.
extern std::atomic<double> trainSpeed;
// Number of the five train voices started since the scene's start (main thread).
extern int startedVoices;

// Channel-finished handler (mixer thread): plays on the same channel the clip that matches the
// current speed, or nothing once the speed is past the last clip or when the channel is being
// halted rather than finished. Reads only trainSpeed, trainSoundCount and trainSounds.
void trainChannelFinished(int channel);

}  // namespace scn
