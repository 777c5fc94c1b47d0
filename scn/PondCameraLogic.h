// Pond camera without GL: target and heading from the blend and camera choreographies, the eye,
// and the fade from black.
#pragma once
#include "cgy/Choreography.h"

namespace scn {

// One frame's camera. The camera looks from eye to centre (centre = target one unit up), up +y.
struct PondCamera {
    cgy::Point target;  // scene units; the look-at point is one unit above it
    float angle = 0.f;  // heading about +y in radians; pi/2 looks along +x
    float eye[3] = {0.f, 0.f, 0.f};
    float centre[3] = {0.f, 0.f, 0.f};
};

// Before singerStartMs: blend object 0 at t / fadeInMs / 10 + 0.15, heading pi/2. From then on:
// camera objects 0 and 1 at u = (t - singerStartMs) / fadeInMs * 3 - 8, heading = x of object 1.
// Eye = target - 5 (sin angle, 0, cos angle) + (0, 2, 0). t in ms.
PondCamera pondCamera(double t, double fadeInMs, double singerStartMs, cgy::Choreography& blend,
                      cgy::Choreography& camera);

// Opacity of the black fade-in quad at scene time t (ms): 1 - t / fadeInMs while that ratio is
// below 1; negative when no quad is drawn.
double fadeOpacity(double t, double fadeInMs);

// The cube view's eye relative to the target: 5 units back along -x and 2 up (a view along +x).
constexpr float kCubeViewBack = 5.f;
constexpr float kCubeViewUp = 2.f;

}  // namespace scn
