// TunnelLook: how the mine tunnel looks: the torches' light, the ambient light every surface
// takes, the fog, the carts' materials and the flames. Pure data; the scene's passes read it.
#pragma once
#include "render/GlowLook.h"
#include "scn/WoodLook.h"

namespace scn {

// A cart part's material: "BaseColor" and "Mix", and which cube map it reflects.
enum class CartSheen { Metal, PointyMetal };
struct CartMaterial {
    float base[4];  // linear RGBA
    float mix;      // share of the reflection
    CartSheen sheen;
    float rust;     // how much of the wear picture's rust it carries, 0..1
    float ore;      // 1: lumps of ore (a relief and glints), 0: steel
};

// A stretch of the ride with its own air and surfaces. The ride passes through the look's moods
// in order; each is whole from its path position on and gives way to the next over the look's
// moodBlend path units before that one's position.
struct TunnelMood {
    float from;           // path position s where the mood is whole
    float ambient[3];     // the ambient light as bare timber takes it (linear RGB)
    float haze[3];        // the colour the distance fades into (linear RGB)
    float fogDensity;     // per eye unit, from the eye on
    float timberTint[3];  // times the timber's baked grain: dry ochre .. dark, damp wood
    float rockTint[3];    // times the rock picture
    float wetness;        // 0 dry .. 1 wet: how much the torch glints on the rock
    float air[3];         // the torchlight the air scatters to the eye, per eye unit of the ray
                          // (linear RGB, times the torch's light): dust and damp in the air
};

struct TunnelLook {
    WoodLook wood;  // the timber's grain, baked once
    // The ride's moods along the track: dry ochre timber, then damp rock with glinting ore, then
    // a redder, denser haze before the plunge (the plunge begins near s = 170). Ambient light
    // is low and cool; what is warm and bright comes from the torches.
    TunnelMood moods[3] = {
        {0.f, {0.2f, 0.29f, 0.6f}, {0.08f, 0.12f, 0.24f}, 0.15f, {1.3f, 1.08f, 0.75f},
         {1.0f, 0.92f, 0.85f}, 0.f, {0.03f, 0.02f, 0.012f}},
        {70.f, {0.06f, 0.21f, 0.25f}, {0.025f, 0.11f, 0.1f}, 0.18f, {0.6f, 0.62f, 0.55f},
         {0.8f, 0.97f, 1.05f}, 1.f, {0.012f, 0.022f, 0.03f}},
        {135.f, {0.13f, 0.1f, 0.36f}, {0.08f, 0.045f, 0.14f}, 0.32f, {1.15f, 0.95f, 0.85f},
         {1.05f, 0.85f, 0.9f}, 0.2f, {0.05f, 0.028f, 0.022f}},
    };
    float farHaze[3] = {0.012f, 0.018f, 0.04f};  // the deep, cool dark at the tunnel's far end
    float moodBlend = 25.f;  // path units over which a mood gives way to the next
    float soot = 0.45f;      // how dark the soot above a torch makes the timber and rock, 0..1
    // Each material's share of the mood's ambient light, channel by channel, so one value
    // lights the timber, the rock and the carts.
    float rockAmbientShare[3] = {0.8f, 0.8f, 0.8f};
    float cartAmbientShare[3] = {2.2f, 2.2f, 2.2f};
    float torchColour[3] = {2.8f, 2.35f, 1.9f};    // the lit torch's light, beside the camera
    float torchAttenuation[3] = {1.f, 0.f, 1.f};  // constant, linear, quadratic: 1 / (1 + d²)
    // The lit torch's light is whole within torchFullWithin of the camera and gone beyond
    // torchGoneBeyond (eye units), so the hand-over to the next torch, which happens while
    // both stand farther away, is never seen.
    float torchFullWithin = 1.5f;
    float torchGoneBeyond = 2.85f;
    float timberFogBegin = 0.f;                   // eye units
    // The rush of speed: the train's speed factor at which it begins and where it is whole, and
    // the frame's darkness at the corners and the streaks' opacity at those two speeds.
    double rushSpeeds[2] = {0.0004, 0.0024};
    float vignette[2] = {0.12f, 0.3f};
    float streak[2] = {0.f, 0.08f};
    // The flames and what they light brightest bloom into the air around them.
    render::GlowLook glow{0.72f, 0.18f, 2.2f, 0.07f};
    float flameFrequency = 200.f;                 // the flames' flicker, radians per unit of phase
    CartMaterial trough = {{0.1f, 0.08f, 0.06f, 1.f}, 0.4f, CartSheen::Metal, 0.55f, 0.f};  // dark steel, polished
    CartMaterial ore = {{0.32f, 0.22f, 0.15f, 1.f}, 0.12f, CartSheen::Metal, 0.f, 1.f};   // red-brown iron ore
    CartMaterial wheels = {{0.1f, 0.08f, 0.06f, 1.f}, 0.1f, CartSheen::PointyMetal, 0.6f, 0.f};  // worn steel
};

// A material's share of the ambient light, as the shaders take it (computed in double so that
// the product of a share and the light is the value the share was made from).
inline void ambientFor(const float light[3], const float share[3], float out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<float>(static_cast<double>(light[i]) * static_cast<double>(share[i]));
}

}  // namespace scn
