// TimberFrameLogic: the beams placed as the timber frames were once drawn beam by beam.
#include "scn/TimberFrameLogic.h"

namespace scn {

namespace {

constexpr float kBraceStretch = 8.333333f;  // 25 / 3

// Two beams 2 units apart along x, the first at m.
void beamPair(BeamMesh& mesh, const BeamMatrix& m) {
    addBeam(mesh, kTimberBeamEdge, m, nullptr);
    addBeam(mesh, kTimberBeamEdge, m.then(translation(2.f, 0.f, 0.f)), nullptr);
}

// The beams across the track at x = +-1 of the frame turned 90 degrees about y: the cross beams
// above, or with sleepers the ones under the track (1.8 lower, half as long again, drawn in
// towards the track by half a unit).
void acrossBeams(BeamMesh& mesh, bool sleepers) {
    for (float side : {1.f, -1.f}) {
        BeamMatrix m = rotation(90.f, 1).then(translation(side, -0.3f, 0.f)).then(stretch(kBraceStretch));
        if (sleepers) m = m.then(translation(-0.5f * side, -1.8f, 0.f)).then(stretch(1.5f));
        addBeam(mesh, kTimberBeamEdge, m, nullptr);
    }
}

}  // namespace

BeamMesh timberFrameMesh() {
    BeamMesh mesh;
    beamPair(mesh, translation(-0.99f, 0.f, 0.f).then(stretch(10.f)));  // the long beams
    for (float tilt : {80.f, -80.f})  // braces, tilted about x, at z = +-1.2 along the segment
        beamPair(mesh, rotation(tilt, 0)
                           .then(translation(-1.f, 1.f, tilt > 0.f ? 1.2f : -1.2f))
                           .then(stretch(kBraceStretch)));
    acrossBeams(mesh, false);
    return mesh;
}

BeamMesh sleeperMesh() {
    BeamMesh mesh;
    acrossBeams(mesh, true);
    return mesh;
}

}  // namespace scn
