// TunnelScene's passes: the list draw opens in order, and what each draws with.
#include <GL/glew.h>

#include "core/State.h"
#include "render/FrameGlow.h"
#include "render/GlState.h"
#include "render/Labels.h"
#include "render/Textures.h"
#include "scn/ScenePasses.h"
#include "scn/TunnelScene.h"

namespace scn {

namespace {
using render::uniformNamed;
// Programs the passes bind, as TunnelUniforms names them.
constexpr render::ProgramRef kRock = TunnelUniforms::kRock;
constexpr render::ProgramRef kTimber = TunnelUniforms::kTimber;
constexpr render::ProgramRef kWagon = TunnelUniforms::kWagon;
constexpr render::ProgramRef kTorch = TunnelUniforms::kTorch;
// The vignette program is found by name; it is used only by the rush pass.
constexpr render::ProgramRef kVignette = render::programNamed("vignetteProgram");
}  // namespace

void TunnelScene::draw() {
    const render::Pass pass("tunnel frame");
    // Colour, depth and stencil are cleared every frame, including frames without a ride, so no
    // stale picture is left.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glLoadIdentity();
    // riding_ is set by update: without a choreography only the frame-rate label is drawn.
    if (riding_) {
        render::setFrameGlow(look.glow);
        // Must run before placeTorchLight, which builds the torch's eye-space light from eyeView_.
        // Both must run before the passes, whose inputs read eyeView_, eyeClip_, lightView_ and
        // light_.
        lookFromBehind();
        placeTorchLight();
        // A static table built on the first draw; its lambdas capture nothing and act only on the
        // scene passed in.
        static const ScenePass<TunnelScene> kPasses[] = {
            // Only depth counts: the carts go through the fixed pipeline, their back faces culled
            // (they are closed, counter-clockwise solids).
            {"tunnel shadow map", render::DrawState().depthOnly().culling(render::Cull::Back),
             nullptr, [](TunnelScene& s) { s.drawShadowPass(); },
             [](TunnelScene& s) {
                 // The shadow pass renders into this depth-component target at shadowMapSize; it
                 // has no input function (nullptr).
                 return MapTarget{&s.shadowTarget, kUnitShadowMap, s.shadowMapTexture,
                                  GL_DEPTH_COMPONENT, s.shadowMapSize};
             }},
            {"tunnel carts", render::DrawState().culling(render::Cull::Back),
             [](const TunnelScene& s) { return s.cartInputs(); },
             [](TunnelScene& s) { s.drawCarts(); }},
            {"tunnel timber and rock", render::DrawState(),
             [](const TunnelScene& s) { return s.wallInputs(); },
             [](TunnelScene& s) { s.drawSegments(); }},
            // Blended over everything without writing depth.
            {"tunnel flames", render::DrawState().noDepthWrite().blended(),
             [](const TunnelScene& s) { return s.flameInputs(); },
             [](TunnelScene& s) { s.drawFlames(); }},
            // The rush of speed over the whole frame, growing as the train speeds up.
            {"tunnel rush", render::DrawState().noDepthTest().noDepthWrite().blended(),
             [](const TunnelScene& s) { return s.rushInputs(); }, fullScreen<TunnelScene>},
        };
        // Passes run in array order: the shadow map comes first so the wall pass can sample it,
        // the blended flames follow the solids, and the rush covers the whole frame last, with no
        // depth test.
        drawPasses(*this, kPasses);
    }
    // Drawn whether or not the ride runs.
    drawFpsLabel();
}

// The carts' steel on the two metal cube maps, in the mood's haze and ambient light.
render::PassInputs TunnelScene::cartInputs() const {
    // Cart ambient is the mood's ambient times cartAmbientShare: 0.2 times 2.2 gives 0.44.
    float ambient[3];
    ambientFor(mood_.ambient, look.cartAmbientShare, ambient);
    // Both metal cube maps are bound for the pass, as the cart materials reflect either one.
    return render::PassInputs(kWagon)
        .texture(kUnitMetalCube, GL_TEXTURE_CUBE_MAP, metalCubeMap)
        .texture(kUnitPointyMetalCube, GL_TEXTURE_CUBE_MAP, pointyMetalCubeMap)
        .texture(kUnitCartWear, GL_TEXTURE_2D, cartWearTexture)
        .value(uniformNamed<render::Sampler2DUniform>(kWagon, "Wear"), kUnitCartWear)
        .value(uniformNamed<render::FloatUniform>(kWagon, "FogDensity"), mood_.fogDensity)
        .value(uniformNamed<render::Vec3Uniform>(kWagon, "Ambient"), ambient)
        .value(uniformNamed<render::Vec3Uniform>(kWagon, "Haze"), mood_.haze)
        .value(uniformNamed<render::Vec3Uniform>(kWagon, "FarHaze"), look.farHaze)
        .value(uniformNamed<render::Vec3Uniform>(kWagon, "Air"), mood_.air)
        .light(kWagon, light_);
}

// Rock and timber take the camera and the torch from these matrices, not from the modelview, and
// project the shadow map with the window's aspect, as the shadow pass did.
render::PassInputs TunnelScene::wallInputs() const {
    // The same windowAspect() that drawShadowPass gave its perspective, so the walls project the
    // shadow map the way it was rendered.
    const float aspect = static_cast<float>(windowAspect());
    float rockAmbient[3];
    // Rock takes 0.8 of the ambient, while timber below takes the mood's ambient unscaled.
    ambientFor(mood_.ambient, look.rockAmbientShare, rockAmbient);
    // One set of inputs carries the uniforms of both the rock and the timber programs, because
    // drawSegments switches between them within a single pass.
    return render::PassInputs(kTimber)
        .texture(kUnitShadowMap, GL_TEXTURE_2D, shadowMapTexture)
        .texture(kUnitRock, GL_TEXTURE_2D, rockTexture)
        .texture(kUnitRockRelief, GL_TEXTURE_2D, rockReliefTexture)
        .value(uniformNamed<render::Sampler2DUniform>(kRock, "Relief"), kUnitRockRelief)
        .texture(kUnitRockBroad, GL_TEXTURE_2D, rockBroadTexture)
        .value(uniformNamed<render::Sampler2DUniform>(kRock, "Broad"), kUnitRockBroad)
        .texture(kUnitTimberGrain, GL_TEXTURE_CUBE_MAP, timberGrainTexture)
        .value(uniformNamed<render::ShadowUniform>(kRock, "ShadowMap"), kUnitShadowMap)
        .value(uniformNamed<render::Sampler2DUniform>(kRock, "Texture"), kUnitRock)
        .value(uniformNamed<render::FloatUniform>(kRock, "FogDensity"), mood_.fogDensity)
        .value(uniformNamed<render::Vec3Uniform>(kRock, "Ambient"), rockAmbient)
        .value(uniformNamed<render::Vec3Uniform>(kRock, "Haze"), mood_.haze)
        .value(uniformNamed<render::Vec3Uniform>(kRock, "FarHaze"), look.farHaze)
        .value(uniformNamed<render::Vec3Uniform>(kRock, "Air"), mood_.air)
        .value(uniforms.rockLight, lightView_)
        .value(uniforms.rockEye, eyeView_)
        .value(uniforms.rockAspect, aspect)
        // The camera comes from EyeLookAtMatrix.
        .value(uniformNamed<render::IntUniform>(kTimber, "UseShadowMap"), 1)
        .value(uniformNamed<render::ShadowUniform>(kTimber, "ShadowMap"), kUnitShadowMap)
        .value(uniformNamed<render::SamplerCubeUniform>(kTimber, "Grain"), kUnitTimberGrain)
        .value(uniformNamed<render::FloatUniform>(kTimber, "FogBegin"), look.timberFogBegin)
        .value(uniformNamed<render::FloatUniform>(kTimber, "FogDensity"), mood_.fogDensity)
        .value(uniformNamed<render::Vec3Uniform>(kTimber, "Ambient"), mood_.ambient)
        .value(uniformNamed<render::Vec3Uniform>(kTimber, "Haze"), mood_.haze)
        .value(uniformNamed<render::Vec3Uniform>(kTimber, "FarHaze"), look.farHaze)
        .value(uniformNamed<render::Vec3Uniform>(kTimber, "Air"), mood_.air)
        .value(uniforms.timberLight, lightView_)
        .value(uniforms.timberEye, eyeView_)
        .value(uniforms.timberAspect, aspect)
        .light(kRock, light_)
        .light(kTimber, light_);
}

// flamePhase_ is the scene clock divided by 10000, and the shader's flicker is flameFrequency
// radians per phase unit.
render::PassInputs TunnelScene::flameInputs() const {
    return render::PassInputs(kTorch)
        .value(uniforms.flameFrequency, look.flameFrequency)
        .value(uniforms.flamePhase, flamePhase_);
}

// Darker corners and faster, brighter streaks as the train speeds up.
render::PassInputs TunnelScene::rushInputs() const {
    // Linear in rush_ (0..1): a rush of 0.5 gives a vignette of 0.21 and a streak opacity of 0.04
    // with the look's values.
    const float vignette = look.vignette[0] + (look.vignette[1] - look.vignette[0]) * rush_;
    const float streak = look.streak[0] + (look.streak[1] - look.streak[0]) * rush_;
    // The streaks' phase runs 40 times faster than the flames' phase.
    return render::PassInputs(kVignette)
        .value(uniformNamed<render::FloatUniform>(kVignette, "Aspect"),
               static_cast<float>(windowAspect()))
        .value(uniformNamed<render::FloatUniform>(kVignette, "Vignette"), vignette)
        .value(uniformNamed<render::FloatUniform>(kVignette, "Streak"), streak)
        .value(uniformNamed<render::FloatUniform>(kVignette, "Phase"), flamePhase_ * 40.f);
}

}  // namespace scn
