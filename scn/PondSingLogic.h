// Pond face without GL: when its singing intensity shows, and how the intensity breathes.
#pragma once
#include "core/Rand15.h"

namespace scn {

// Scene times (ms) strictly inside which the face shows its singing intensity.
struct FaceInterval {
    double startMs;
    double endMs;
};
constexpr FaceInterval kFaceIntervals[] = {{75500.0, 100000.0}};

// "OhFactor" for the face at scene time t: ohFactor strictly inside a face interval, else 1.
float faceOhFactor(double t, float ohFactor);

// One frame of the intensity: above 1 it sinks by 0.005 per ms down to 1; below 1.5 it draws
// h = 2 r / 32767 - 1 and, when h > 0.3, jumps to 1.9..2.1 from a second draw.
void stepOhFactor(double previousMs, double nowMs, float& ohFactor, core::Rand15& random);

}  // namespace scn
