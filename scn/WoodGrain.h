// WoodGrain: hands a piece's grain to the wood program.
#pragma once
#include "scn/WoodGrainLogic.h"

namespace scn {

// Handles of the grain uniforms "Vr", "Fr", "Axy", "Fxy", "Pzz", "Fzz", "Arg" and "Frg" of a
// program with woodgrain.frag (woodProgram, woodNightProgram, grainBakeProgram).
struct WoodGrainUniforms {
    int vr = -1, fr = -1, axy = -1, fxy = -1, pzz = -1, fzz = -1, arg = -1, frg = -1;
};

// Looks the grain uniforms of program up (once; main thread, programs built). eachPiece false: the
// program takes a piece's own "Axy", "Pzz" and "Fzz" from its vertices, and their handles stay -1.
WoodGrainUniforms woodGrainUniforms(unsigned program, bool eachPiece = true);

// Sets a piece's grain through the handles (those of -1 set nothing); their program must be the
// current one.
void setWoodGrainUniforms(const WoodGrainUniforms& u, const WoodGrain& grain);

}  // namespace scn
