// TunnelSound: the train's rattle: the numbered clips, the speed they follow and the mixer's handler.
#pragma once
#include <atomic>

#include "scn/TunnelLogic.h"

namespace core { class Sound; }

namespace scn {

// Handle of train sound i in entry i (loader thread fills entries 0..trainClipCount-1; the rest
// stay -1), how many it filled, and the sound they play through (set by the tunnel's start, main
// thread).
extern int trainClips[kTrainSoundSlots];
extern std::atomic<int> trainClipCount;
extern std::atomic<core::Sound*> trainSoundOut;
// The train's speed factor (path units per ms of scene clock): written by the update on the main
// thread, read by the channel-finished handler on the mixer's thread.
extern std::atomic<double> trainSpeed;

// Channel-finished handler (mixer thread): plays on the same channel the clip that matches the
// current speed, or nothing once the speed is past the last clip or when the channel is being
// halted rather than finished. Reads only trainSpeed, trainClipCount and trainClips.
void trainChannelFinished(int channel);

}  // namespace scn
