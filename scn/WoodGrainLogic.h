// WoodGrainLogic: the wood program's grain values for one piece of wood, from the random table.
#pragma once

namespace scn {

// Grain of piece k: R0..R6 are randomTable[10 k .. 10 k + 6] (each -1..1). The title's box and
// the tunnel's timber are piece 0; the pond's planks are pieces 0..49.
struct WoodGrain {
    float axy[2];        // "Axy" = (R0, R1)
    float pzz[2];        // "Pzz" = (10 R2, 7 R3)
    float fzz[2];        // "Fzz" = (5 R4 + 10, 30 R5 + 50)
    float turnDegrees;   // a plank's turn about y: 2 R6
};

// Grain of piece k from a table holding at least 10 k + 7 values.
WoodGrain woodGrain(int k, const float* randomTable);

}  // namespace scn
