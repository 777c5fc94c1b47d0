// TunnelLogic: the mine ride's pure math: path frames, torches, train speed and sounds.
#pragma once
#include <vector>

#include "cgy/Point.h"

namespace cgy { class Choreography; }
namespace model { class Node; }

namespace scn {

// Half-width of the central difference that gives the direction of travel (path units).
constexpr double kPathEpsilon = 0.001;
// Number of numbered train sound slots at program scope.
constexpr int kTrainSoundSlots = 8192;

// Column-major 4x4 matrix with columns (R, 0), (U, 0), (F, 0), (P, 1): origin at p, local z along
// d, local x = normalize(up x d), local y = normalize(d x R), with up = (0, 1, 0).
void pathFrame(const cgy::Point& p, const cgy::Point& d, float out[16]);

// True when the direction of travel from b = pos(t - eps) to c = pos(t + eps) gives no frame:
// the two points are equal (past the path's end) or the direction is exactly vertical.
bool frameDegenerate(const cgy::Point& b, const cgy::Point& c);
// The path frame at path time t of track 0 of the choreography; false (out untouched) when the
// frame is degenerate.
bool pathFrameAt(cgy::Choreography& path, double t, float out[16]);

// Torch placed at an integer path position a (every 10 units, alternating sides).
struct Torch {
    bool present = false;  // a multiple of 20 (side +1.5) or a + 10 a multiple of 20 (side -1.5)
    float side = 0.f;      // lateral offset in prop units, +1.5 or -1.5
    float angleY = 0.f;    // wobble about y, degrees: table[(a mod 100) * 10] * 12
    float angleZ = 0.f;    // wobble about z, degrees: table[a mod 100] * 6
};
// The torch at a; the angles read the random table (at least 1000 entries) for every a, so that
// they are also defined where no torch stands; a negative a uses its non-negative residue.
Torch torchAt(int a, const float* table);
// The one torch position among k = i - 3 ... i + 6 (ten consecutive integers hold exactly one
// multiple of 10); the frame lights the scene from it.
int torchNear(int i);

// Number of tunnel segments drawn from integer path position i on: ten (k = i .. i + 9), but
// none beyond k = 200.
int tunnelSegmentCount(int i);

// Track parameter s = speed * t (t in ms), held at the path's end duration.
double trackParameter(double speed, double t, double duration);
// The train's speed factor after a frame from t0 to t (ms): grows by 1 / 30 000 000 per ms.
double acceleratedSpeed(double speed, double t0, double t);

// Music fades out once the train has passed s = 170.
bool musicFadeDue(double s);

// The view stops following the path downwards once s has passed 200 (while the look-at point
// is below y = 10); from then on the two view heights stay at their last free values.
struct HeightFreeze {
    bool frozen = false;
    float eyeHeight = 0.f;   // last free y of the look-at point
    float backHeight = 0.f;  // last free y of the point behind it
    // Applies the freeze to the y of the look-at point and of the point behind it.
    void apply(double s, float& eyeY, float& backY);
};

// Index of the train sound a voice plays next at this speed factor: trunc(speed * 100000) - 100,
// at least 0; -1 when that is not below count (the voice falls silent).
int trainSoundIndex(double speed, int count);
// Whether voice number started (0..4) begins at scene clock t (ms), and its mixer volume.
bool voiceDue(int started, double t);
int voiceVolume(int voice);

// Eye of the camera: one unit behind the look-at point along back (normalised), 0.2 above.
// Returns false when back is the zero vector (no direction to look along).
bool eyeBehind(const cgy::Point& centre, const cgy::Point& back, cgy::Point& eye);

// Radius of the sphere about the origin that holds every vertex of the nodes after each node's
// transforms (model units); 0 without geometry.
float nodesRadius(const std::vector<model::Node*>& nodes);

}  // namespace scn
