// WoodGrain: hands a piece's grain to the wood program.
#pragma once
#include "scn/WoodGrainLogic.h"

namespace scn {

// Sets "Vr", "Fr", "Axy", "Fxy", "Pzz", "Fzz", "Arg" and "Frg" of woodProgram, which must be the
// current program.
void setWoodGrainUniforms(const WoodGrain& grain);

}  // namespace scn
