// Pond face: face intervals and the random breathing of the singing intensity.
#include "scn/PondSingLogic.h"

namespace scn {

// The bounds are strict, so at exactly 75500 or 100000 ms the face is at rest (1).
float faceOhFactor(double t, float ohFactor) {
    for (const FaceInterval& f : kFaceIntervals)
        if (t > f.startMs && t < f.endMs) return ohFactor;
    return 1.f;
}

void stepOhFactor(double previousMs, double nowMs, float& ohFactor, core::Rand15& random) {
    if (ohFactor > 1.f) {
        // For example, 2.0 after a 16 ms frame becomes 2.0 - 0.08 = 1.92.
        ohFactor = static_cast<float>(ohFactor - (nowMs - previousMs) * 0.005);
        if (ohFactor < 1.f) ohFactor = 1.f;
    }
    if (ohFactor < 1.5f) {
        // h exceeds 0.3 only for draws above 0.65 x 32767, that is 21299 or more.
        const float h = 2.f * static_cast<float>(random.next()) / 32767.f - 1.f;
        if (h > 0.3f)
            ohFactor = (2.f * 0.1f * static_cast<float>(random.next()) / 32767.f - 0.1f) + 0.5f + 1.5f;
    }
}

}  // namespace scn
