// JettyMeshLogic: the planks, posts and rails, placed as the jetty was once drawn beam by beam.
#include "scn/JettyMeshLogic.h"

#include "cde/JettyLayout.h"

namespace scn {

namespace {

// Appends a beam of the jetty through m with piece g's grain.
void addPiece(BeamMesh& mesh, const BeamMatrix& m, const WoodGrain& g) {
    const float grain[6] = {g.axy[0], g.axy[1], g.pzz[0], g.pzz[1], g.fzz[0], g.fzz[1]};
    addBeam(mesh, kJettyBeamEdge, m, grain);
}

}  // namespace

BeamMesh jettyMesh(const float* randomTable) {
    BeamMesh mesh;
    WoodGrain g{};
    for (int k = 0; k < cde::kPlankCount; ++k) {
        g = woodGrain(k, randomTable);
        const float x = k * cde::kPlankSpacing;
        // A plank across the jetty, turned a little.
        addPiece(mesh, translation(x, 0.f, 0.f).then(rotation(g.turnDegrees, 1)).then(stretch(10.f)), g);
        if (cde::plankHasPosts(k))
            for (float side : {cde::kPostOffset, -cde::kPostOffset})  // upright, under its ends
                addPiece(mesh,
                         rotation(90.f, 0).then(translation(x, side, 1.2f)).then(stretch(6.6666665f)),
                         g);
    }
    for (float side : {1.f, -1.f})  // along the jetty, under the planks, with the last plank's grain
        addPiece(mesh, rotation(90.f, 1).then(translation(side, -0.3f, 6.f)).then(stretch(41.666664f)), g);
    return mesh;
}

}  // namespace scn
