// Progress: percent, frame counts and minutes:seconds.
#include "runtime/Progress.h"

#include <cmath>
#include <cstdio>

namespace rt {

namespace {

// Formats seconds as minutes and zero-padded seconds, with no hours field; negative, NaN or
// infinite input gives "--:--".
std::string clock(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) return "--:--";
    // Adding 0.5 before truncation rounds to the nearest second: 59.5 s becomes 60 and prints
    // "1:00".
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

}  // namespace

std::string progressLine(double share, int64_t frame, int64_t frames, double elapsedSeconds) {
    // The negated comparison also catches NaN, which becomes 0 like any negative share.
    if (!(share >= 0.0)) share = 0.0;
    if (share > 1.0) share = 1.0;
    // Assumes the rate so far holds: 42 % after 125 s leaves 125 × 0.58 / 0.42 ≈ 172.6 s, shown
    // "2:53". At share 0 the -1 makes clock print "--:--".
    const double left = share > 0.0 ? elapsedSeconds * (1.0 - share) / share : -1.0;
    char text[128];
    std::snprintf(text, sizeof text, "record %3d%% frame %lld/%lld  elapsed %s  left %s",
                  static_cast<int>(share * 100.0), static_cast<long long>(frame),
                  static_cast<long long>(frames), clock(elapsedSeconds).c_str(), clock(left).c_str());
    return text;
}

}  // namespace rt
