// SoundClock: proportional steering with a bounded rate.
#include "runtime/SoundClock.h"

namespace rt {

double SoundClock::step(double wallDeltaMs, bool hasTarget, double targetMs) {
    if (!(wallDeltaMs > 0.0)) return value_;  // no time passed (or a bad reading): hold
    double rate = 1.0;
    if (hasTarget) {
        const double error = targetMs - (value_ + wallDeltaMs);  // > 0: the sound is ahead
        rate = 1.0 + error / kSteerMs;
        if (rate < kMinRate) rate = kMinRate;
        if (rate > kMaxRate) rate = kMaxRate;
        if (!(rate == rate)) rate = 1.0;  // a target that is not a number steers nothing
    }
    value_ += wallDeltaMs * rate;
    return value_;
}

}  // namespace rt
