// Pcm: sound as the offline mixer takes it: interleaved 16-bit stereo sample frames at 22050 Hz.
// A sample frame is one left and one right sample; positions and lengths count sample frames.
// The mixer does not own it: whoever loaded the sound keeps it alive while it plays.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace audio {

constexpr int kSampleRate = 22050;  // sample frames per second, the live mixer's device rate

struct Pcm {
    std::vector<int16_t> samples;  // left, right, left, right, ...

    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

// The sample frame that plays at ms: floor(ms × 22050 / 1000), exact for whole ms.
inline int64_t frameAtMs(double ms) {
    return static_cast<int64_t>(std::floor(ms * kSampleRate / 1000.0));
}

}  // namespace audio
