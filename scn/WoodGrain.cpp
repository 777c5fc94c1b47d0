// WoodGrain: the grain uniforms; rings, wander and fine grain are the same for every piece.
#include "scn/WoodGrain.h"

#include "render/Shaders.h"

namespace scn {

WoodGrainUniforms woodGrainUniforms(unsigned program, bool eachPiece) {
    WoodGrainUniforms u;
    u.vr = uniformLocation(program, "Vr");
    u.fr = uniformLocation(program, "Fr");
    u.fxy = uniformLocation(program, "Fxy");
    if (eachPiece) {
        u.axy = uniformLocation(program, "Axy");
        u.pzz = uniformLocation(program, "Pzz");
        u.fzz = uniformLocation(program, "Fzz");
    }
    u.arg = uniformLocation(program, "Arg");
    u.frg = uniformLocation(program, "Frg");
    return u;
}

void setWoodGrainUniforms(const WoodGrainUniforms& u, const WoodGrain& g) {
    setUniform1f(u.vr, 1.f);
    setUniform1f(u.fr, 100.f);
    setUniform2f(u.axy, g.axy[0], g.axy[1]);
    setUniform2f(u.fxy, 30.f, 25.f);
    setUniform2f(u.pzz, g.pzz[0], g.pzz[1]);
    setUniform2f(u.fzz, g.fzz[0], g.fzz[1]);
    setUniform2f(u.arg, 0.1f, 0.03f);
    setUniform2f(u.frg, 7.f, 19.f);
}

}  // namespace scn
