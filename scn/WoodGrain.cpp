// WoodGrain: the grain uniforms; rings, wander and fine grain are the same for every piece.
#include "scn/WoodGrain.h"

#include "render/Shaders.h"

namespace scn {

void setWoodGrainUniforms(unsigned program, const WoodGrain& g) {
    setUniform1f(program, "Vr", 1.f);
    setUniform1f(program, "Fr", 100.f);
    setUniform2f(program, "Axy", g.axy[0], g.axy[1]);
    setUniform2f(program, "Fxy", 30.f, 25.f);
    setUniform2f(program, "Pzz", g.pzz[0], g.pzz[1]);
    setUniform2f(program, "Fzz", g.fzz[0], g.fzz[1]);
    setUniform2f(program, "Arg", 0.1f, 0.03f);
    setUniform2f(program, "Frg", 7.f, 19.f);
}

}  // namespace scn
