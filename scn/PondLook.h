// PondLook: how the night at the pond looks: the moon's light, the water, the sky, the jetty's
// wood, the lights' flames, the face and the glow around the lights. Pure data; the scene's passes and the
// water grid read it.
#pragma once
#include "render/GlowLook.h"
#include "scn/PondColumnLogic.h"
#include "scn/WoodLook.h"

namespace scn {

struct WaterLook {
    float baseColor[3] = {0.25f, 0.2f, 0.15f};  // "BaseColor": the water's own colour
    float mixRatio = 0.7f;       // "MixRatio": share of the reflection against its own colour
    float moonSheen[3] = {0.22f, 0.24f, 0.3f};  // moonlight on the slopes facing the moon
    float glitterTint[3] = {0.8f, 0.83f, 0.9f}; // the glitter path under the moon
    float glowTint[3] = {1.0f, 0.82f, 0.6f};    // the lights' glow on the water
    // How much light the water's own colour takes: in the jetty's shadow, and added in the open
    // (with mixRatio 0.7 its colour reaches the screen at 0.3 x 0.18 in the open).
    float bodyLight[2] = {0.08f, 0.1f};
    float deepTint[3] = {0.0f, 0.004f, 0.012f};  // the deep water's own faint blue
    float swell = 1.f;           // the swell's height, as a share of its usual (0.023 units at most)
    float fogDensity = 0.05f;    // per unit of distance beyond 2 units
    // "Shimmer": the lights' glow is looked up once more along the shift the ripples' slope gives
    // a reflection, shimmer[0] of the way: that shift is shimmer[2] picture heights per unit of
    // slope towards or away from the eye (twice the slope's angle over the picture's 0.8
    // radians) and shimmer[1] across.
    float shimmer[3] = {0.75f, 0.3f, 2.5f};
    // "ShimmerWeights": the glow at the ripple's own point, and along the shift.
    float shimmerWeights[2] = {0.6f, 0.75f};
    // "ShadowSoftness": the reach of the jetty's shadow's four lookups at each vertex of the water
    // (shadow-map units, 1 the map's width), the share it darkens the water by at most, the width
    // over which it fades out at the map's edges (map units) and the depth bias.
    float shadowSoftness[4] = {0.02f, 0.3f, 0.1f, 0.002f};
};

// The night sky behind the pond, which the water's fog closes in with: a haze along the horizon
// rising into night blue, and the snowy hills of the cube map (what the water mirrors) dimmed far
// down; the lights stay far brighter.
struct SkyLook {
    float horizon[3] = {0.055f, 0.065f, 0.09f};    // "Horizon": the haze, and below the horizon
    float zenith[3] = {0.018f, 0.027f, 0.062f};    // "Zenith": night blue, 20 degrees up and above
    float landscape[3] = {0.1f, 0.11f, 0.14f};    // "Landscape": the cube map's share
};

struct FlameLook {
    float coreFrequency = 50.f;   // the dense cores' flicker
    float flameFrequency = 70.f;  // the flames' around them
    float coreDensity = 2.f;
    float singingWispDensity = 0.3f;  // the wisp's flame while the face sings
    double trailDensityStep = 0.01;   // a trail's flame thins by this from one sphere to the next
    float flareDensity = 2.f;         // a dancer's flame: this times its flame size
    // The face's halo (the wisp's flame while it sings) grows by these shares of its radius and
    // its density per unit of "OhFactor" above 1.
    float haloBreath[2] = {0.3f, 0.6f};
};

struct PondLook {
    WoodLook wood;  // the jetty
    float moonPosition[4] = {-10.f, 2.f, 0.f, 1.f};  // the scene's light, fixed in the world
    float moonColour[3] = {1.f, 0.85f, 0.f};       // its colour: gold
    float moonAttenuation[3] = {1.f, 1.f, 1.f};    // constant, linear, quadratic
    float jettyFogBegin = 5.f;                     // eye units
    float jettyFogShare = 1.5f;                    // the jetty's fog density, times the water's
    // "LightFalloff": a moving light's strength on the jetty, and its fall-off over the squared
    // distance (1 / (1 + b d^2)): a pool about a unit across under a light half a unit above.
    float jettyLight[2] = {1.6f, 3.f};
    float shadowThreshold = 0.03f;                 // "Threshold" of the jetty's shadow map
    float faceOhFactor = 1.f;                      // the face at rest, before it sings
    // "Rim": the dancers' gold on the face's rim (its strength, and the facing, 1 straight at the
    // eye and 0 at the outline, where it begins), and the facing below which the face has
    // dissolved into its halo.
    float faceRim[3] = {4.f, 0.9f, 0.3f};
    WaterLook water;
    ColumnLook columns;  // the lights' columns on the water
    SkyLook sky;
    FlameLook flames;
    // The wisp's and the dancers' gold cores (their brightest channel near 1) bloom into the air,
    // the face (0.8) a little; the water's glitter (below 0.35) and the lit jetty stay out of it.
    render::GlowLook glow{0.75f, 0.15f, 2.f, 0.06f};
};

// How far the swell may lift or sink the water, in world units, for a swell share (a margin over
// its highest crest, for culling).
constexpr float swellReach(float swell) { return 0.035f * swell; }

}  // namespace scn
