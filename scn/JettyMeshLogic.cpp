// JettyMeshLogic: the planks, posts and rails, placed as the jetty was once drawn beam by beam.
#include "scn/JettyMeshLogic.h"

#include "cde/JettyLayout.h"

namespace scn {

BeamMesh jettyMesh(const float* randomTable) {
    BeamMesh mesh;
    float grain[6] = {};
    for (int k = 0; k < cde::kPlankCount; ++k) {
        const WoodGrain g = woodGrain(k, randomTable);
        const float piece[6] = {g.axy[0], g.axy[1], g.pzz[0], g.pzz[1], g.fzz[0], g.fzz[1]};
        for (int i = 0; i < 6; ++i) grain[i] = piece[i];
        const float x = k * cde::kPlankSpacing;
        // A plank across the jetty, turned a little.
        addBeam(mesh, kJettyBeamEdge,
                translation(x, 0.f, 0.f).then(rotation(g.turnDegrees, 1)).then(stretch(10.f)), grain);
        if (cde::plankHasPosts(k))
            for (float side : {cde::kPostOffset, -cde::kPostOffset})  // upright, under its ends
                addBeam(mesh, kJettyBeamEdge,
                        rotation(90.f, 0).then(translation(x, side, 1.2f)).then(stretch(6.6666665f)),
                        grain);
    }
    for (float side : {1.f, -1.f})  // along the jetty, under the planks
        addBeam(mesh, kJettyBeamEdge,
                rotation(90.f, 1).then(translation(side, -0.3f, 6.f)).then(stretch(41.666664f)), grain);
    return mesh;
}

}  // namespace scn
