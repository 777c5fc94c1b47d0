// JettyMeshLogic: the pond's jetty as one beam mesh in jetty units (x along the jetty, y up; the
// planks lie at y = 0), each beam a cube of edge 0.3 with its piece's grain, cut along its length
// so that the light summed at its vertices can pool on it.
#pragma once
#include <vector>

#include "scn/BeamMeshLogic.h"
#include "scn/WoodGrainLogic.h"

namespace scn {

constexpr float kJettyBeamEdge = 0.3f;       // units; a beam is this cube stretched along its z
constexpr float kJettySegmentLength = 0.375f;  // units: no longer piece of a beam's long faces

// Where one beam's vertices and indices lie in the mesh.
struct BeamSpan {
    int firstVertex, vertexCount;
    int firstIndex, indexCount;
};

// The segments a beam of the given length (units) is cut into: the fewest no longer than
// kJettySegmentLength, at least 1.
int jettySegments(float length);

// Appends a beam of edge units through m (its long axis its own z, stretched by m to length
// units) cut into segments pieces along that axis: its four long faces in segments quads each,
// its two ends whole, its vertices' normals, piece positions (as addBeam's: -edge/2..edge/2 along
// the whole beam) and grain as addBeam gives them, counter-clockwise seen from outside.
void addSegmentedBeam(BeamMesh& mesh, float edge, const BeamMatrix& m, const float* grain,
                      int segments);

// The jetty from the random table (woodGrain's 10 entries a plank): the planks in order, each
// followed by the two posts it stands on (when it does), then the two rails under the planks,
// each cut by jettySegments. A post takes its plank's grain and the rails the last plank's. With
// spans, each beam's place in the mesh, in that order.
BeamMesh jettyMesh(const float* randomTable, std::vector<BeamSpan>* spans = nullptr);

}  // namespace scn
