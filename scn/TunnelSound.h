// TunnelSound: the train's rattle: the numbered clips, the speed they follow and the mixer's handler.
#pragma once
#include <atomic>

#include "scn/TunnelLogic.h"

namespace core { class Sound; }

namespace scn {

// The train's voices, owned by the tunnel scene: what the channel-finished handler needs to keep
// them going.
struct TrainVoices {
    TrainVoices();  // every clip -1

    // Handle of train sound i in entry i (the scene's load fills entries 0 .. clipCount - 1 on
    // the loader thread; the rest stay -1), and the sound they play through (set with them).
    int clips[kTrainSoundSlots];
    int clipCount = 0;
    core::Sound* sound = nullptr;
    // The train's speed factor (path units per ms of scene clock): written by the update on the
    // main thread, read by the channel-finished handler on the mixer's thread.
    std::atomic<double> speed{0.0001};
};

// The mixer's channel-finished handler is a plain function without an argument of ours: the
// voices it keeps going are the one thing it reaches, held in TunnelSound.cpp. The ride's start
// hands over its voices (main thread, before it installs the handler); forgetTrain(voices) lets
// go of them if they are the ones heard (their scene is going away).
void hearTrain(const TrainVoices* voices);
void forgetTrain(const TrainVoices* voices);

// Channel-finished handler (mixer thread): plays on the same channel the clip that matches the
// current speed of the voices heard, or nothing once the speed is past the last clip, when the
// channel is being halted rather than finished, or when no voices are heard.
void trainChannelFinished(int channel);

}  // namespace scn
