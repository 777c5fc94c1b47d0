// TunnelLook: how the mine tunnel looks: the torches' light, the ambient light every surface
// takes, the fog, the carts' materials and the flames. Pure data; the scene's passes read it.
#pragma once
#include "scn/WoodLook.h"

namespace scn {

// A cart part's material: "BaseColor" and "Mix", and which cube map it reflects.
enum class CartSheen { Metal, PointyMetal };
struct CartMaterial {
    float base[4];  // linear RGBA
    float mix;      // share of the reflection
    CartSheen sheen;
};

struct TunnelLook {
    WoodLook wood;  // the timber's grain, baked once
    // The tunnel's ambient light as bare timber takes it (linear RGB). The rock and the carts take
    // their own share of the same light, channel by channel, so one value lights all three.
    float ambient[3] = {0.18f, 0.16f, 0.2f};
    float rockAmbientShare[3] = {0.10f / 0.18f, 0.085f / 0.16f, 0.09f / 0.2f};
    float cartAmbientShare[3] = {0.40f / 0.18f, 0.37f / 0.16f, 0.40f / 0.2f};
    float torchColour[3] = {1.f, 1.f, 1.f};       // the lit torch's light
    float torchAttenuation[3] = {1.f, 0.f, 1.f};  // constant, linear, quadratic: 1 / (1 + d²)
    float fogDensity = 0.15f;                     // per eye unit, from the eye on
    float timberFogBegin = 0.f;                   // eye units
    float flameFrequency = 200.f;                 // the flames' flicker, radians per unit of phase
    CartMaterial trough = {{0.1f, 0.08f, 0.06f, 1.f}, 0.4f, CartSheen::Metal};        // dark steel, polished
    CartMaterial ore = {{0.32f, 0.22f, 0.15f, 1.f}, 0.12f, CartSheen::Metal};         // red-brown iron ore, dull
    CartMaterial wheels = {{0.1f, 0.08f, 0.06f, 1.f}, 0.1f, CartSheen::PointyMetal};  // dark steel, worn
};

// A material's share of the ambient light, as the shaders take it (computed in double so that
// the product of a share and the light is the value the share was made from).
inline void ambientFor(const float light[3], const float share[3], float out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<float>(static_cast<double>(light[i]) * static_cast<double>(share[i]));
}

}  // namespace scn
