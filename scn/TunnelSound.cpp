// TunnelSound: the voices the mixer's handler keeps going, and the handler.
#include "scn/TunnelSound.h"

#include "core/Sound.h"

namespace scn {

TrainVoices::TrainVoices() {
    for (int& clip : clips) clip = -1;
}

namespace {

// The voices heard: set on the main thread, read on the mixer's. A voices' clips and sound are
// written before they are handed over here (the loader is joined before the ride starts).
std::atomic<const TrainVoices*> heardTrain{nullptr};

}  // namespace

void hearTrain(const TrainVoices* voices) { heardTrain.store(voices); }

void forgetTrain(const TrainVoices* voices) {
    const TrainVoices* expected = voices;
    heardTrain.compare_exchange_strong(expected, nullptr);
}

void trainChannelFinished(int channel) {
    const TrainVoices* train = heardTrain.load();
    if (!train || !train->sound) return;
    core::Sound* sound = train->sound;
    // A channel that still counts as playing is being halted or replaced, not finished: starting
    // a clip on it would call this handler again from inside the mixer, without end.
    if (sound->channelPlaying(channel)) return;
    const int idx = trainSoundIndex(train->speed.load(), train->clipCount);
    if (idx >= 0 && train->clips[idx] >= 0) sound->playClip(channel, train->clips[idx], -1);
}

}  // namespace scn
