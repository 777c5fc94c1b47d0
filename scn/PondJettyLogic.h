// Pond jetty without GL: plank layout and the per-plank wood grain drawn from the random table.
#pragma once

namespace scn {

constexpr int kPlankCount = 50;
constexpr float kPlankSpacing = 0.4f;  // plank k lies at x = 0.4 k

// Wood uniforms and the turn of plank k: R0..R6 are randomTable[10 k .. 10 k + 6] (each -1..1).
struct PlankGrain {
    float axy[2];        // "Axy" = (R0, R1)
    float pzz[2];        // "Pzz" = (10 R2, 7 R3)
    float fzz[2];        // "Fzz" = (5 R4 + 10, 30 R5 + 50)
    float turnDegrees;   // about y: 2 R6
};

// Grain of plank k from a table holding at least 10 k + 7 values.
PlankGrain plankGrain(int k, const float* randomTable);

// True for the planks that stand on two posts: k = 2, 9, 16, ..., 44.
bool plankHasPosts(int k);

}  // namespace scn
