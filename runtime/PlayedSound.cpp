// PlayedSound: heard = handed - held, interpolated from the last mix at the device's rate.
#include "runtime/PlayedSound.h"

namespace rt {

int64_t PlayedSound::staleUs(int bufferFrames, int rate) {
    const int64_t buffer = rate > 0 ? static_cast<int64_t>(bufferFrames) * 1000000 / rate : 0;
    return buffer * 3 > 300000 ? buffer * 3 : 300000;
}

void PlayedSound::handed(int frames, int64_t nowUs) {
    std::lock_guard<std::mutex> hold(lock_);
    if (firstMixUs_ < 0) firstMixUs_ = nowUs;
    handed_ += frames;
    buffer_ = frames;
    lastMixUs_ = nowUs;
    if (requests_ <= kMeasureHeldRequests) ++requests_;  // counted as far as it matters
    if (nowUs - firstMixUs_ <= kMeasureHeldUs || requests_ <= kMeasureHeldRequests) {
        // The upper envelope of handed - played since the first request: late requests lie
        // below it, requests on time on it.
        const int64_t played = (nowUs - firstMixUs_) * rate_ / 1000000;
        if (handed_ - played > held_) held_ = handed_ - played;
    }
    if (held_ < buffer_) held_ = buffer_;
}

void PlayedSound::musicStarts(int64_t nowUs) {
    std::lock_guard<std::mutex> hold(lock_);
    anchor_ = handed_;
    musicStartUs_ = nowUs;
}

double PlayedSound::heardFrames(int64_t nowUs) const {
    // Right after a mix the device holds held_ frames and plays on at its rate until the next.
    double played = static_cast<double>(nowUs - lastMixUs_) * rate_ / 1e6;
    if (played < 0.0) played = 0.0;
    if (played > buffer_) played = buffer_;
    return static_cast<double>(handed_ - held_) + played;
}

PlayedSound::Reading PlayedSound::heardSinceMusicMs(int64_t nowUs, double& ms, bool* late) const {
    std::lock_guard<std::mutex> hold(lock_);
    if (late)
        *late = lastMixUs_ >= 0 && static_cast<double>(nowUs - lastMixUs_) * rate_ / 1e6 > buffer_;
    if (anchor_ < 0 || rate_ <= 0) return Reading::kNone;
    if (lastMixUs_ < 0) {
        // The device has never asked for sound: after a second, trust the wall clock.
        if (nowUs - musicStartUs_ < kSilentDeviceUs) return Reading::kNone;
        ms = static_cast<double>(nowUs - musicStartUs_) / 1000.0 - chunk_ * 1000.0 / rate_;
        return Reading::kWallFallback;
    }
    if (nowUs - lastMixUs_ > staleUs(buffer_, rate_)) return Reading::kNone;
    ms = (heardFrames(nowUs) - static_cast<double>(anchor_)) * 1000.0 / rate_;
    return Reading::kHeard;
}

double PlayedSound::leadMs(int64_t nowUs) const {
    std::lock_guard<std::mutex> hold(lock_);
    if (rate_ <= 0) return 0.0;
    if (lastMixUs_ < 0) return chunk_ * 1000.0 / rate_;
    return (static_cast<double>(handed_) - heardFrames(nowUs)) * 1000.0 / rate_;
}

bool PlayedSound::late(int64_t nowUs) const {
    std::lock_guard<std::mutex> hold(lock_);
    return lastMixUs_ >= 0 && static_cast<double>(nowUs - lastMixUs_) * rate_ / 1e6 > buffer_;
}

int PlayedSound::heldFrames() const {
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<int>(held_);
}

int PlayedSound::bufferFrames() const {
    std::lock_guard<std::mutex> hold(lock_);
    return buffer_;
}

}  // namespace rt
