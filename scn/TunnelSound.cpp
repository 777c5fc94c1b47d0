// TunnelSound: program-scope train clips and speed, and the handler that keeps the voices going.
#include "scn/TunnelSound.h"

#include "runtime/Globals.h"

namespace scn {

Mix_Chunk* trainSounds[kTrainSoundSlots] = {};
std::atomic<double> trainSpeed{0.0001};
int startedVoices = 0;

void trainChannelFinished(int channel) {
    // A channel that still counts as playing is being halted or replaced, not finished: starting
    // a clip on it would call this handler again from inside the mixer, without end.
    if (Mix_Playing(channel)) return;
    const int count = trainSoundCount < kTrainSoundSlots ? trainSoundCount : kTrainSoundSlots;
    const int idx = trainSoundIndex(trainSpeed.load(), count);
    if (idx >= 0 && trainSounds[idx]) Mix_PlayChannel(channel, trainSounds[idx], 0);
}

}  // namespace scn
