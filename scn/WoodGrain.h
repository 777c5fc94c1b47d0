// WoodGrain: hands a piece's grain to the wood program.
#pragma once
#include "scn/WoodGrainLogic.h"

namespace scn {

// Sets "Vr", "Fr", "Axy", "Fxy", "Pzz", "Fzz", "Arg" and "Frg" of a program with woodgrain.frag
// (woodProgram, woodNightProgram, grainBakeProgram), which must be the current program.
void setWoodGrainUniforms(unsigned program, const WoodGrain& grain);

}  // namespace scn
