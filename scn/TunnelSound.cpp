// TunnelSound: program-scope train clips and speed, and the handler that keeps the voices going.
#include "scn/TunnelSound.h"

#include "core/Sound.h"
#include "core/State.h"

namespace scn {

int trainClips[kTrainSoundSlots];
std::atomic<int> trainClipCount{0};
std::atomic<core::Sound*> trainSoundOut{nullptr};
std::atomic<double> trainSpeed{0.0001};

namespace {

// Every entry starts as "no clip".
struct ClipTableReset {
    ClipTableReset() {
        for (int& clip : trainClips) clip = -1;
    }
} clipTableReset;

}  // namespace

void trainChannelFinished(int channel) {
    core::Sound* sound = trainSoundOut.load();
    if (!sound) return;
    // A channel that still counts as playing is being halted or replaced, not finished: starting
    // a clip on it would call this handler again from inside the mixer, without end.
    if (sound->channelPlaying(channel)) return;
    const int idx = trainSoundIndex(trainSpeed.load(), trainClipCount.load());
    if (idx >= 0 && trainClips[idx] >= 0) sound->playClip(channel, trainClips[idx], -1);
}

}  // namespace scn
