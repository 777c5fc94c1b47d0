// Pond camera: choreography queries, eye placement and the fade-in.
#include "scn/PondCameraLogic.h"

#include <cmath>

namespace scn {

PondCamera pondCamera(double t, double fadeInMs, double singerStartMs, cgy::Choreography& blend,
                      cgy::Choreography& camera) {
    PondCamera c;
    // Before the singer starts, the blend choreography moves the target slowly. At t = 0 it is
    // sampled at 0.15.
    if (t < singerStartMs) {
        c.target = blend.positionAt(0, t / fadeInMs / 10.0 + 0.15);
        c.angle = 1.5707964f;
    } else {
        // At t = singerStartMs, u = -8, and it then advances by 3 every fadeInMs.
        const double u = (t - singerStartMs) / fadeInMs * 3.0 - 8.0;
        c.target = camera.positionAt(0, u);
        c.angle = camera.positionAt(1, u).x;
    }
    const float s = std::sin(c.angle);
    const float k = std::cos(c.angle);
    // At angle pi/2, s = 1 and k = 0, so the eye is 5 units back along -x and 2 units up.
    c.eye[0] = c.target.x - 5.f * s;
    c.eye[1] = c.target.y + 2.f;
    c.eye[2] = c.target.z - 5.f * k;
    c.centre[0] = c.target.x;
    c.centre[1] = c.target.y + 1.f;
    c.centre[2] = c.target.z;
    return c;
}

double fadeOpacity(double t, double fadeInMs) {
    const double fade = t / fadeInMs;
    // For example, t = fadeInMs / 4 gives 0.75; from t = fadeInMs on, the result is -1.
    return fade < 1.0 ? 1.0 - fade : -1.0;
}

}  // namespace scn
