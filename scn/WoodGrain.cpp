// WoodGrain: the grain uniforms; rings, wander and fine grain are the same for every piece.
#include "scn/WoodGrain.h"

#include "render/Shaders.h"

namespace scn {

void setWoodGrainUniforms(const WoodGrain& g) {
    setUniform1f(woodProgram, "Vr", 1.f);
    setUniform1f(woodProgram, "Fr", 100.f);
    setUniform2f(woodProgram, "Axy", g.axy[0], g.axy[1]);
    setUniform2f(woodProgram, "Fxy", 30.f, 25.f);
    setUniform2f(woodProgram, "Pzz", g.pzz[0], g.pzz[1]);
    setUniform2f(woodProgram, "Fzz", g.fzz[0], g.fzz[1]);
    setUniform2f(woodProgram, "Arg", 0.1f, 0.03f);
    setUniform2f(woodProgram, "Frg", 7.f, 19.f);
}

}  // namespace scn
