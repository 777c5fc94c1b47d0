// TunnelLightLogic: the lit torch's share of its light, and the mood along the ride.
#include "scn/TunnelLightLogic.h"

namespace scn {

namespace {

// Smoothstep of x clamped to 0..1: 0 gives 0, 0.5 gives 0.5, 1 gives 1, with zero slope at both
// ends, so eased hand-overs start and finish without a jump in rate.
float ease(float x) {
    x = x < 0.f ? 0.f : (x > 1.f ? 1.f : x);
    return x * x * (3.f - 2.f * x);
}

void blend3(const float a[3], const float b[3], float w, float out[3]) {
    for (int k = 0; k < 3; ++k) out[k] = a[k] + (b[k] - a[k]) * w;
}

}  // namespace

float torchPresence(float distance, float fullWithin, float goneBeyond) {
    // The negated comparison also sends a NaN bound to the hard edge. With 1.5 and 2.85, a
    // distance of 2.175 gives x = 0.5, ease 0.5 and a presence of 0.5.
    if (!(goneBeyond > fullWithin)) return distance <= fullWithin ? 1.f : 0.f;
    return 1.f - ease((distance - fullWithin) / (goneBeyond - fullWithin));
}

TunnelMood moodAt(const TunnelMood* moods, int count, double s, float blend) {
    int i = 0;
    while (i + 1 < count && s >= moods[i + 1].from) ++i;
    if (i + 1 >= count) return moods[i];
    const TunnelMood& a = moods[i];
    const TunnelMood& b = moods[i + 1];
    const double start = b.from - blend;
    // Before start, x is negative and clamps to 0, so a stays whole. With the next from at 70 and
    // a blend of 25, s = 57.5 gives x = 0.5 and w = 0.5.
    const float w = blend > 0.f ? ease(static_cast<float>((s - start) / blend)) : 0.f;
    // Copying a keeps a's from in the result.
    TunnelMood m = a;
    blend3(a.ambient, b.ambient, w, m.ambient);
    blend3(a.haze, b.haze, w, m.haze);
    m.fogDensity = a.fogDensity + (b.fogDensity - a.fogDensity) * w;
    blend3(a.timberTint, b.timberTint, w, m.timberTint);
    blend3(a.rockTint, b.rockTint, w, m.rockTint);
    m.wetness = a.wetness + (b.wetness - a.wetness) * w;
    blend3(a.air, b.air, w, m.air);
    return m;
}

float rushAt(double speed, double from, double full) {
    if (!(full > from)) return 0.f;
    const double x = (speed - from) / (full - from);
    return static_cast<float>(x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x));
}

SegmentWear segmentWear(int k, const float* table) {
    const int n = k < 0 ? -k : k;
    SegmentWear w;
    // Two different index formulas read two unrelated entries for the same segment, and mod 1000
    // keeps both inside the table. Table values of -1..1 map to 0..1.
    w.age = 0.5f + 0.5f * table[(n * 13 + 5) % 1000];
    w.wet = 0.5f + 0.5f * table[(n * 29 + 7) % 1000];
    return w;
}

void agedTint(const float moodTint[3], float age, float out[3]) {
    // Old wood: 35 % darker, and its colour half gone towards grey.
    const float grey = (moodTint[0] + moodTint[1] + moodTint[2]) / 3.f;
    for (int c = 0; c < 3; ++c) {
        // At age 1 each channel moves halfway to grey and then keeps 65 % of its value.
        const float faded = moodTint[c] + (grey - moodTint[c]) * 0.5f * age;
        out[c] = faded * (1.f - 0.35f * age);
    }
}

}  // namespace scn
