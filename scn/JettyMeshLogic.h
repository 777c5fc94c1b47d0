// JettyMeshLogic: the pond's jetty as one beam mesh in jetty units (x along the jetty, y up; the
// planks lie at y = 0), each beam a cube of edge 0.3 with its piece's grain.
#pragma once
#include "scn/BeamMeshLogic.h"
#include "scn/WoodGrainLogic.h"

namespace scn {

constexpr float kJettyBeamEdge = 0.3f;  // units; a beam is this cube stretched along its z

// The jetty from the random table (woodGrain's 10 entries a plank): the planks in order, each
// followed by the two posts it stands on (when it does), then the two rails under the planks.
// A post takes its plank's grain and the rails the last plank's.
BeamMesh jettyMesh(const float* randomTable);

}  // namespace scn
