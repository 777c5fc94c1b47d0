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

// How far the rush of speed has grown at this speed factor: 0 up to from, 1 from full on, linear
// between (0 when full is not above from).
float rushAt(double speed, double from, double full);

// How worn one segment of the tunnel is, from the random table (at least 1000 entries, values
// -1..1) at its integer path position k, so that neighbouring segments differ and a segment looks
// the same every time the train passes it.
struct SegmentWear {
    float age;  // 0 fresh .. 1 old: old timber is darker and greyer
    float wet;  // 0 .. 1: how much of the mood's wetness this segment's rock shows
};
SegmentWear segmentWear(int k, const float* table);

// The timber's tint for a segment of this age: the mood's tint, darker and greyer with age.
void agedTint(const float moodTint[3], float age, float out[3]);

}  // namespace scn
