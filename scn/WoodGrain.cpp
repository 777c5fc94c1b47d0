// WoodGrain: the grain uniforms; rings, wander and fine grain are the same for every piece.
#include "scn/WoodGrain.h"

#include "render/Shaders.h"

namespace scn {

void setWoodGrainUniforms(const WoodGrainUniforms& u, const WoodGrain& g) {
    render::set(u.vr, 1.f);
    render::set(u.fr, 100.f);
    render::set(u.axy, g.axy[0], g.axy[1]);
    render::set(u.fxy, 30.f, 25.f);
    render::set(u.pzz, g.pzz[0], g.pzz[1]);
    render::set(u.fzz, g.fzz[0], g.fzz[1]);
    render::set(u.arg, 0.1f, 0.03f);
    render::set(u.frg, 7.f, 19.f);
}

}  // namespace scn
