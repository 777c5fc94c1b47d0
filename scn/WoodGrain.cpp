// WoodGrain: the wood's uniforms; rings, wander and fine grain come from the look, the axis and
// undulation from the piece.
#include "scn/WoodGrain.h"

#include "render/Shaders.h"

namespace scn {

void setWoodGrainUniforms(const WoodGrainUniforms& u, const WoodLook& look, const WoodGrain& g) {
    render::set(u.latewood, look.latewood[0], look.latewood[1], look.latewood[2]);
    render::set(u.earlywood, look.earlywood[0], look.earlywood[1], look.earlywood[2]);
    render::set(u.vr, look.ringContrast);
    render::set(u.fr, look.ringsPerUnit);
    render::set(u.axy, g.axy[0], g.axy[1]);
    render::set(u.fxy, look.axisWander[0], look.axisWander[1]);
    render::set(u.pzz, g.pzz[0], g.pzz[1]);
    render::set(u.fzz, g.fzz[0], g.fzz[1]);
    render::set(u.arg, look.distortion[0], look.distortion[1]);
    render::set(u.frg, look.distortionFrequency[0], look.distortionFrequency[1]);
}

}  // namespace scn
