// DemoTime: scene offsets and the frame clock.
#include "runtime/DemoTime.h"

#include <cmath>

namespace rt {

double demoSeconds(uint32_t scene, double sceneClockMs) {
    // An out-of-range scene index is clamped to the last scene.
    if (scene >= kSceneCount) scene = kSceneCount - 1;
    return sceneStartSeconds(scene) + (sceneClockMs - kScenes[scene].entryMs) / 1000.0;
}

uint32_t virtualFrameMs(int64_t frame, FrameRate rate) {
    if (rate.num <= 0 || rate.den <= 0 || frame < 0) return 0;
    // Integer division floors the result: at 30000/1001 fps, frame 1 gives 1000 × 1001 / 30000 =
    // 33 ms.
    return static_cast<uint32_t>(frame * 1000 * rate.den / rate.num);
}

int64_t framesIn(double seconds, FrameRate rate) {
    // The negated comparison also returns 0 for a NaN number of seconds.
    if (rate.num <= 0 || rate.den <= 0 || !(seconds > 0.0)) return 0;
    return std::llround(seconds * static_cast<double>(rate.num) / static_cast<double>(rate.den));
}

}  // namespace rt
