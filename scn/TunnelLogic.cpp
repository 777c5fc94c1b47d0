// TunnelLogic: path frames, torch placement, train speed, view freeze and sound choice.
#include "scn/TunnelLogic.h"

#include <cmath>

#include "cgy/Choreography.h"
#include "core/VecMath.h"
#include "model/Node.h"

namespace scn {

using core::cross;
using core::normalize;

void pathFrame(const cgy::Point& p, const cgy::Point& d, float out[16]) {
    const cgy::Point up(0.f, 1.f, 0.f);
    // When d is vertical, up x d is zero and cannot be normalised, so frameDegenerate must have
    // rejected that case first.
    const cgy::Point r = normalize(cross(up, d));
    // u is rebuilt from d and r, not taken as the world up, so the three axes stay orthonormal on
    // a sloping track.
    const cgy::Point u = normalize(cross(d, r));
    const cgy::Point f = normalize(d);
    // Column-major order: the r, u and f axes are columns 0 to 2, and p is the translation in
    // elements 12 to 14.
    const float m[16] = {r.x, r.y, r.z, 0.f, u.x, u.y, u.z, 0.f,
                         f.x, f.y, f.z, 0.f, p.x, p.y, p.z, 1.f};
    for (int i = 0; i < 16; ++i) out[i] = m[i];
}

// Only exact equality is tested, so a direction that is nearly vertical still passes.
bool frameDegenerate(const cgy::Point& b, const cgy::Point& c) {
    if (b.x == c.x && b.y == c.y && b.z == c.z) return true;
    // A vertical direction has no right-hand axis (up x d = 0).
    return b.x == c.x && b.z == c.z;
}

bool pathFrameAt(cgy::Choreography& path, double t, float out[16]) {
    const cgy::Point a = path.positionAt(0, t);
    // b and c give a central difference whose length does not matter, because pathFrame normalises
    // every axis.
    const cgy::Point b = path.positionAt(0, t - kPathEpsilon);
    const cgy::Point c = path.positionAt(0, t + kPathEpsilon);
    if (frameDegenerate(b, c)) return false;
    pathFrame(a, cgy::Point(c.x - b.x, c.y - b.y, c.z - b.z), out);
    return true;
}

Torch torchAt(int a, const float* table) {
    Torch torch;
    // C++ remainder takes the dividend's sign, so -20 % 20 == 0 and negative positions also get
    // torches.
    if (a % 20 == 0) {
        torch.present = true;
        torch.side = 1.5f;
    } else if ((a + 10) % 20 == 0) {
        torch.present = true;
        torch.side = -1.5f;
    }
    // The residue stays in 0..99 even for negative a (a = -7 gives 93), and m * 10 reaches 990, so
    // the table needs at least 1000 entries.
    const int m = ((a % 100) + 100) % 100;
    torch.angleY = table[m * 10] * 12.f;
    torch.angleZ = table[m] * 6.f;
    return torch;
}

int torchNear(int i) {
    // For i = 25, k runs from 22 to 31 and 30 is returned; negative multiples of 10 match as well.
    for (int k = i - 3; k <= i + 6; ++k)
        if (k % 10 == 0) return k;
    return i;  // unreachable: ten consecutive integers hold a multiple of 10
}

int tunnelSegmentCount(int i) {
    // i = 195 gives 6 segments, i = 205 gives 0, and any i up to 191 gives the full 10.
    const int count = 201 - i;
    return count < 0 ? 0 : (count > 10 ? 10 : count);
}

double trackParameter(double speed, double t, double duration) {
    const double s = speed * t;
    // Once speed * t passes duration, s stays at the end of the path.
    return duration < s ? duration : s;
}

// A 16 ms frame adds 16 / 30 000 000, about 5.3e-7, to the speed factor.
double acceleratedSpeed(double speed, double t0, double t) { return speed + (t - t0) / 30000000.0; }

bool musicFadeDue(double s) { return s > 170.0; }

void HeightFreeze::apply(double s, float& eyeY, float& backY) {
    // Nothing here clears frozen, so after the first call that meets both conditions the heights
    // stay fixed.
    if (s > 200.0 && eyeY < 10.f) frozen = true;
    if (frozen) {
        eyeY = eyeHeight;
        backY = backHeight;
    } else {
        eyeHeight = eyeY;
        backHeight = backY;
    }
}

int trainSoundIndex(double speed, int count) {
    // A speed of 0.0012 gives 120 - 100 = 20. Speeds below 0.001 give index 0, and with count 0
    // every speed gives -1.
    const double idx = std::trunc(speed * 100000.0) - 100.0;
    if (idx < 0.0) return count > 0 ? 0 : -1;
    return idx < count ? static_cast<int>(idx) : -1;
}

// Voice n may start once t exceeds n * 1000 ms; volumes then run 40, 32, 24, 16, 8 for voices 0 to
// 4.
bool voiceDue(int started, double t) { return started < 5 && started * 1000.0 < t; }

int voiceVolume(int voice) { return 40 - 8 * voice; }

bool eyeBehind(const cgy::Point& centre, const cgy::Point& back, cgy::Point& eye) {
    if (back.x == 0.f && back.y == 0.f && back.z == 0.f) return false;
    const cgy::Point n = normalize(back);
    // n has unit length, so the eye sits exactly one unit from centre, raised by 0.2 in y.
    eye = cgy::Point(centre.x + n.x, centre.y + n.y + 0.2f, centre.z + n.z);
    return true;
}

float nodesRadius(const std::vector<model::Node*>& nodes) {
    double r2 = 0.0;
    float m[16];
    for (const model::Node* node : nodes) {
        if (!node || !node->mesh()) continue;
        for (const model::Polygon& polygon : node->mesh()->polygons)
            for (const model::Point& v : polygon.vertices) {
                double p[3] = {v.x, v.y, v.z};
                // Transform 0 is the outermost: the last one applies first.
                for (int j = node->matrixCount() - 1; j >= 0; --j) {
                    node->getMatrix(j, m);
                    double q[3];
                    core::transformPoint(m, p, q);
                    p[0] = q[0], p[1] = q[1], p[2] = q[2];
                }
                // Keeps the largest squared distance, so sqrt runs only once, at the end.
                r2 = std::fmax(r2, p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            }
    }
    return static_cast<float>(std::sqrt(r2));
}

}  // namespace scn
