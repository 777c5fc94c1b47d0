// JettyMeshLogic: the pond's jetty as one mesh: every beam a solid cube of edge 0.3 stretched and
// placed in jetty units (x along the jetty, y up; the planks lie at y = 0), with the piece's own
// position and its grain on every vertex, so the jetty is drawn in one call.
#pragma once
#include <vector>

#include "scn/WoodGrainLogic.h"

namespace scn {

constexpr float kJettyBeamEdge = 0.3f;  // units; a beam is this cube stretched along its z

struct JettyVertex {
    float position[3];  // jetty units
    float normal[3];    // unit, outward, in jetty units
    float piece[3];     // the position in the beam's own cube (its grain's frame, long axis z)
    float grain[6];     // its woodgrain.frag "Axy", "Pzz" and "Fzz"
};

struct JettyMesh {
    std::vector<JettyVertex> vertices;   // 24 a beam
    std::vector<unsigned short> indices;  // 36 a beam, counter-clockwise seen from outside
};

// The jetty from the random table (woodGrain's 10 entries a plank): the planks in order, each
// followed by the two posts it stands on (when it does), then the two rails under the planks.
// A post takes its plank's grain and the rails the last plank's.
JettyMesh jettyMesh(const float* randomTable);

}  // namespace scn
