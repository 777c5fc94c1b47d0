// TunnelLightLogic: how the tunnel's light changes along the ride: the lit torch's share of its
// light, the mood of the stretch the train is in, and each segment's wear. Pure math.
#pragma once
#include "scn/TunnelLook.h"

namespace scn {

// The lit torch's share of its light by its distance to the camera (eye units): 1 up to
// fullWithin, 0 from goneBeyond on, eased (smoothstep) between. The torch that lights the
// frame changes while both it and the next stand far from the camera, so with this share the
// hand-over happens in the dark. A goneBeyond not above fullWithin gives a hard edge at
// fullWithin.
float torchPresence(float distance, float fullWithin, float goneBeyond);

// The mood at path position s among count moods in order of their from: the last one whose from
// s has reached (the first before any), eased (smoothstep) into the next over the blend path
// units before the next one's from. Every value blends linearly with the same weight.
TunnelMood moodAt(const TunnelMood* moods, int count, double s, float blend);

}  // namespace scn
