// DemoTime: scene offsets and the frame clock.
#include "runtime/DemoTime.h"

namespace rt {

double demoSeconds(uint32_t scene, double sceneClockMs) {
    if (scene > 3) scene = 3;
    return kSceneStartSeconds[scene] + (sceneClockMs - kSceneEntryMs[scene]) / 1000.0;
}

uint32_t virtualFrameMs(int64_t frame, int fps) {
    if (fps <= 0 || frame < 0) return 0;
    return static_cast<uint32_t>(frame * 1000 / fps);
}

}  // namespace rt
