// TimberFrameLogic: a tunnel segment's timber as two beam meshes in prop units (the segment's
// frame times the prop base): the beams that turn with the frame's torch, and the sleepers under
// the track, which do not. Every beam is a cube of edge 0.3; the timber's grain is baked, so the
// meshes carry none.
#pragma once
#include "scn/BeamMeshLogic.h"

namespace scn {

constexpr float kTimberBeamEdge = 0.3f;

// The two long beams along the segment, two pairs of braces leaning towards each other and the
// two cross beams above; drawn turned by the torch's angles about y, then z.
BeamMesh timberFrameMesh();
// The two sleepers under the track.
BeamMesh sleeperMesh();

}  // namespace scn
