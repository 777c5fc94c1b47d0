// WoodLook: how wood looks wherever it is drawn (the title's box, the tunnel's timber, the jetty):
// its two colours and its grain's pattern. Pure data.
#pragma once

namespace scn {

struct WoodLook {
    float latewood[3] = {0.2f, 0.1f, 0.0f};   // "ConstantColor": the dark rings, linear RGB
    float earlywood[3] = {0.8f, 0.3f, 0.0f};  // "DiffuseColor": the warm wood between them
    float ringContrast = 1.f;                 // "Vr"
    float ringsPerUnit = 100.f;               // "Fr": rings per object unit
    float axisWander[2] = {30.f, 25.f};       // "Fxy": how fast the ring axis wanders along a board
    float distortion[2] = {0.1f, 0.03f};      // "Arg": amplitudes of ring distortion, fine grain
    float distortionFrequency[2] = {7.f, 19.f};  // "Frg": their frequencies
};

}  // namespace scn
