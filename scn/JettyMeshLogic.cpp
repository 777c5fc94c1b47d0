// JettyMeshLogic: the planks, posts and rails, placed as the jetty was once drawn beam by beam,
// each cut along its length.
#include "scn/JettyMeshLogic.h"

#include <cmath>

#include "cde/JettyLayout.h"
#include "scn/SolidCubeLogic.h"

namespace scn {

namespace {

constexpr int kEndPlus = 0;   // the cube's +z face (solidCubeVertices' order)
constexpr int kEndMinus = 5;  // its -z face

// Appends a beam of the jetty through m, stretched along its z by length, with piece g's grain.
void addPiece(BeamMesh& mesh, const BeamMatrix& m, float length, const WoodGrain& g,
              std::vector<BeamSpan>* spans) {
    const float grain[6] = {g.axy[0], g.axy[1], g.pzz[0], g.pzz[1], g.fzz[0], g.fzz[1]};
    const BeamSpan before{static_cast<int>(mesh.vertices.size()), 0,
                          static_cast<int>(mesh.indices.size()), 0};
    addSegmentedBeam(mesh, kJettyBeamEdge, m.then(stretch(length)), grain,
                     jettySegments(length * kJettyBeamEdge));
    if (spans)
        spans->push_back({before.firstVertex,
                          static_cast<int>(mesh.vertices.size()) - before.firstVertex,
                          before.firstIndex, static_cast<int>(mesh.indices.size()) - before.firstIndex});
}

}  // namespace

int jettySegments(float length) {
    const int n = static_cast<int>(std::ceil(length / kJettySegmentLength - 1e-4f));
    return n < 1 ? 1 : n;
}

void addSegmentedBeam(BeamMesh& mesh, float edge, const BeamMatrix& m, const float* grain,
                      int segments) {
    if (segments < 1) segments = 1;
    for (int i = 0; i < segments; ++i) {
        // Segment i is the cube shortened to a segments-th and moved to its place along z.
        const float centre = edge * ((static_cast<float>(i) + 0.5f) / static_cast<float>(segments) - 0.5f);
        BeamMesh cube;
        addBeam(cube, edge, m.then(translation(0.f, 0.f, centre)).then(stretch(1.f / static_cast<float>(segments))),
                grain);
        for (int face = 0; face < kCubeVertices / 4; ++face) {
            // The ends between two segments lie inside the beam.
            if ((face == kEndPlus && i < segments - 1) || (face == kEndMinus && i > 0)) continue;
            const unsigned short first = static_cast<unsigned short>(mesh.vertices.size());
            for (int c = 0; c < 4; ++c) {
                BeamVertex v = cube.vertices[static_cast<size_t>(4 * face + c)];
                v.piece[2] = centre + v.piece[2] / static_cast<float>(segments);
                mesh.vertices.push_back(v);
            }
            for (int k = 0; k < 6; ++k)
                mesh.indices.push_back(static_cast<unsigned short>(
                    first + cube.indices[static_cast<size_t>(6 * face + k)] - 4 * face));
        }
    }
}

BeamMesh jettyMesh(const float* randomTable, std::vector<BeamSpan>* spans) {
    BeamMesh mesh;
    WoodGrain g{};
    for (int k = 0; k < cde::kPlankCount; ++k) {
        g = woodGrain(k, randomTable);
        const float x = k * cde::kPlankSpacing;
        // A plank across the jetty, turned a little.
        addPiece(mesh, translation(x, 0.f, 0.f).then(rotation(g.turnDegrees, 1)), 10.f, g, spans);
        if (cde::plankHasPosts(k))
            for (float side : {cde::kPostOffset, -cde::kPostOffset})  // upright, under its ends
                addPiece(mesh, rotation(90.f, 0).then(translation(x, side, 1.2f)), 6.6666665f, g,
                         spans);
    }
    for (float side : {1.f, -1.f})  // along the jetty, under the planks, with the last plank's grain
        addPiece(mesh, rotation(90.f, 1).then(translation(side, -0.3f, 6.f)), 41.666664f, g, spans);
    return mesh;
}

}  // namespace scn
