// Progress: the recording's progress line (no I/O here).
#pragma once
#include <cstdint>
#include <string>

namespace rt {

// "record  42% frame 6410/15270  elapsed 2:05  left 2:53": share done in 0..1, frames taken and
// wanted, wall time so far (s); "left" is estimated from the rate so far ("--:--" at first).
std::string progressLine(double share, int64_t frame, int64_t frames, double elapsedSeconds);

}  // namespace rt
