// DemoTime: the whole timeline in seconds, and the frames of a virtual clock (no SDL, no GL).
#pragma once
#include <cstdint>

#include "runtime/SceneTable.h"

namespace rt {

// Demo time (s) of scene index at its scene clock (ms); the scenes' lengths and entries are those
// of runtime/SceneTable.h.
double demoSeconds(uint32_t scene, double sceneClockMs);

// A frame rate as the rational num / den frames per second (30000/1001 for NTSC video).
struct FrameRate {
    int64_t num = 60;
    int64_t den = 1;
    double perSecond() const { return static_cast<double>(num) / static_cast<double>(den); }
};

// The virtual clock's reading at frame n (ms): floor(n x 1000 x den / num), so the rounding of
// one frame never carries into the next.
uint32_t virtualFrameMs(int64_t frame, FrameRate rate);
// Frames in a recording of seconds: round(seconds x num / den).
int64_t framesIn(double seconds, FrameRate rate);

}  // namespace rt
