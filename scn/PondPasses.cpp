// NimbrelScene's passes: the list draw opens in order, and what each draws with.
#include <GL/glew.h>

#include "core/State.h"
#include "core/VecMath.h"
#include "render/FrameGlow.h"
#include "render/GlState.h"
#include "render/Labels.h"
#include "render/Projection.h"
#include "render/Shaders.h"
#include "scn/NimbrelScene.h"
#include "scn/ScenePasses.h"

namespace scn {

namespace {
using render::uniformNamed;
constexpr render::ProgramRef kWood = PondUniforms::kWood;
constexpr render::ProgramRef kWater = PondUniforms::kWater;
constexpr render::ProgramRef kFace = PondUniforms::kFace;
constexpr render::ProgramRef kSky = PondUniforms::kSky;
}  // namespace

void NimbrelScene::draw() {
    const render::Pass pass("pond frame");
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (!loaded()) {  // nothing to show
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawFpsLabel();
        return;
    }
    views_ = placeCamera();
    render::setFrameGlow(look.glow);

    // The scene's light, fixed in the world, in eye space.
    const float* p = look.moonPosition;
    const float* e = views_.eye;
    for (int r = 0; r < 4; ++r)
        light_.position[r] = e[r] * p[0] + e[4 + r] * p[1] + e[8 + r] * p[2] + e[12 + r] * p[3];
    for (int k = 0; k < 3; ++k) light_.colour[k] = look.moonColour[k];
    for (int k = 0; k < 3; ++k) light_.attenuation[k] = look.moonAttenuation[k];

    // The moving lights in eye space, for the jetty.
    for (auto& light : lights_) light[0] = light[1] = light[2] = 0.f;
    for (int k = 0; k < frame.figureCount; ++k) {
        const PondFigure& f = frame.figures[k];
        if (castsLight(f)) eyeSpacePosition(views_.eye, f.position, lights_[f.index + 1]);
    }

    prepareLightMap();
    using render::Cull;
    using render::DrawState;
    using S = NimbrelScene;
    static const ScenePass<NimbrelScene> kPasses[] = {
        {"pond light map", DrawState(), nullptr, [](S& s) { s.drawLightMap(); },
         [](S& s) {
             return MapTarget{&s.lightMapTarget, kUnitLightMap, s.lightMapTexture, GL_RGBA,
                              s.lightMapSize};
         }},
        // The light and the jetty never move: their depth map is drawn once. Depth only, and only
        // the sides facing the light: they hold the nearest depth.
        {"pond shadow map", DrawState().depthOnly().culling(Cull::Back), nullptr,
         [](S& s) {
             s.drawShadowMap();
             s.shadowMapDrawn = true;
         },
         [](S& s) {
             return MapTarget{&s.shadowMapTarget, kUnitShadowMap, s.shadowMapTexture,
                              GL_DEPTH_COMPONENT, s.shadowMapSize};
         },
         [](const S& s) { return !s.shadowMapDrawn; }},
        {"pond clear", DrawState(), nullptr,
         [](S&) {
             glClearColor(0.f, 0.f, 0.f, 1.f);
             glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
         }},
        // The beams are closed, counter-clockwise solids: their far sides are never seen.
        {"pond jetty", DrawState().culling(Cull::Back), [](const S& s) { return s.jettyInputs(); },
         [](S& s) { s.drawJettyShaded(); }},
        {"pond water", DrawState(), [](const S& s) { return s.waterInputs(); },
         [](S& s) { s.drawWater(); }},
        // The sky at the far plane, after the jetty and the water: only what they left open is
        // shaded. Its depth is not kept, so the moon beyond it still shows.
        {"pond sky", DrawState().noDepthWrite(), [](const S& s) { return s.skyInputs(); },
         [](S& s) { s.drawSky(); }},
        {"pond moon", DrawState().blended().textured(), [](const S& s) { return s.moonInputs(); },
         [](S& s) { s.drawMoon(); }},
        // Only the near side of each sphere: the glow shades both sides alike, so the far side
        // would only double the blending work.
        {"pond figures", DrawState().noDepthWrite().blended().culling(Cull::Back),
         [](const S& s) { return s.figureInputs(); }, [](S& s) { s.drawFigures(); }},
        {"pond fade", DrawState(), nullptr, [](S& s) { s.drawFade(); }},
    };
    drawPasses(*this, kPasses);
}

// The jetty's wood at night, fogged into the sky's haze from 5 units on; each beam brings its own grain's axis and
// undulation with its vertices, the lights come with the drawing.
render::PassInputs NimbrelScene::jettyInputs() const {
    const WoodLook& w = look.wood;
    const WoodGrainUniforms& g = uniforms.jettyGrain;
    return render::PassInputs(kWood)
        .value(uniformNamed<render::FloatUniform>(kWood, "FogBegin"), look.jettyFogBegin)
        .value(uniformNamed<render::FloatUniform>(kWood, "FogDensity"),
               look.water.fogDensity * look.jettyFogShare)
        .value(uniformNamed<render::Vec3Uniform>(kWood, "FogColour"), look.sky.horizon)
        .value(uniformNamed<render::Vec2Uniform>(kWood, "LightFalloff"), look.jettyLight[0],
               look.jettyLight[1])
        .value(g.latewood, w.latewood)
        .value(g.earlywood, w.earlywood)
        .value(g.vr, w.ringContrast)
        .value(g.fr, w.ringsPerUnit)
        .value(g.fxy, w.axisWander[0], w.axisWander[1])
        .value(g.arg, w.distortion[0], w.distortion[1])
        .value(g.frg, w.distortionFrequency[0], w.distortionFrequency[1])
        .light(kWood, light_);
}

// The moon's picture through the fixed pipeline.
render::PassInputs NimbrelScene::moonInputs() const {
    return render::PassInputs().texture(kUnitOverlay, GL_TEXTURE_2D, moonTexture);
}

// The water: the sky's reflection from the snow cube, the light map and the jetty's shadow.
render::PassInputs NimbrelScene::waterInputs() const {
    const WaterLook& w = look.water;
    const cgy::Point& target = frame.camera.target;
    const float at[3] = {target.x, target.y, target.z};
    return render::PassInputs(kWater)
        .texture(kUnitLightMap, GL_TEXTURE_2D, lightMapTexture)
        .texture(kUnitShadowMap, GL_TEXTURE_2D, shadowMapTexture)
        .texture(kUnitSnowCube, GL_TEXTURE_CUBE_MAP, cubeMapTexture)
        .value(uniformNamed<render::Vec3Uniform>(kWater, "BaseColor"), w.baseColor)
        .value(uniformNamed<render::FloatUniform>(kWater, "MixRatio"), w.mixRatio)
        .value(uniformNamed<render::FloatUniform>(kWater, "FogDensity"), w.fogDensity)
        .value(uniformNamed<render::Vec3Uniform>(kWater, "MoonSheen"), w.moonSheen)
        .value(uniformNamed<render::Vec3Uniform>(kWater, "GlitterTint"), w.glitterTint)
        .value(uniformNamed<render::Vec3Uniform>(kWater, "GlowTint"), w.glowTint)
        .value(uniformNamed<render::FloatUniform>(kWater, "Swell"), w.swell)
        .value(uniformNamed<render::Vec2Uniform>(kWater, "BodyLight"), w.bodyLight[0], w.bodyLight[1])
        .value(uniformNamed<render::Vec3Uniform>(kWater, "DeepTint"), w.deepTint)
        .value(uniformNamed<render::Vec3Uniform>(kWater, "Horizon"), look.sky.horizon)
        .value(uniformNamed<render::Vec3Uniform>(kWater, "Zenith"), look.sky.zenith)
        .value(uniformNamed<render::Vec3Uniform>(kWater, "Landscape"), look.sky.landscape)
        .value(uniformNamed<render::Vec3Uniform>(kWater, "Shimmer"), w.shimmer)
        .value(uniformNamed<render::Vec2Uniform>(kWater, "ShimmerWeights"), w.shimmerWeights[0],
               w.shimmerWeights[1])
        .value(uniformNamed<render::Vec4Uniform>(kWater, "ShadowSoftness"), w.shadowSoftness)
        .value(uniformNamed<render::Sampler2DUniform>(kWater, "LightMap"), kUnitLightMap)
        .value(uniformNamed<render::ShadowUniform>(kWater, "ShadowMap"), kUnitShadowMap)
        .value(uniformNamed<render::SamplerCubeUniform>(kWater, "EnvMap"), kUnitSnowCube)
        .value(uniformNamed<render::Mat4Uniform>(kWater, "LightLookAtMatrix"), lightView)
        .value(uniformNamed<render::IntUniform>(kWater, "DoLightMapping"), 1)
        .value(uniformNamed<render::IntUniform>(kWater, "DoShadowMapping"), 1)
        .value(uniforms.waterPhase, frame.wavePhase * 3.f)
        .value(uniforms.waterDisplacement, at)
        .value(uniforms.waterEye, views_.eye);
}

// The night sky: the snow cube looked up by the view ray's world direction, as the water looks up
// its reflection (CubeMapMatrix only turns the ray into the cube's view and back).
render::PassInputs NimbrelScene::skyInputs() const {
    // SkyRay x (x, y, 1) is the world direction of the ray through the picture's x, y (-1..1):
    // the camera's right over the projection's horizontal scale, its up over the vertical one,
    // and its forward (the eye view's rows, as it is rigid).
    const float* e = views_.eye;
    const float* p = render::windowProjection();
    const float ray[16] = {e[0] / p[0], e[4] / p[0], e[8] / p[0], 0.f,
                           e[1] / p[5], e[5] / p[5], e[9] / p[5], 0.f,
                           -e[2],       -e[6],       -e[10],      0.f,
                           0.f,         0.f,         0.f,         0.f};
    return render::PassInputs(kSky)
        .texture(kUnitSnowCube, GL_TEXTURE_CUBE_MAP, cubeMapTexture)
        .value(uniformNamed<render::SamplerCubeUniform>(kSky, "EnvMap"), kUnitSnowCube)
        .value(uniformNamed<render::Vec3Uniform>(kSky, "Horizon"), look.sky.horizon)
        .value(uniformNamed<render::Vec3Uniform>(kSky, "Zenith"), look.sky.zenith)
        .value(uniformNamed<render::Vec3Uniform>(kSky, "Landscape"), look.sky.landscape)
        .value(uniformNamed<render::Mat4Uniform>(kSky, "SkyRay"), ray);
}

// The glowing figures, and the face's picture and rim for the singer.
render::PassInputs NimbrelScene::figureInputs() const {
    return render::PassInputs(PondUniforms::kFlame)
        .texture(kUnitFace, GL_TEXTURE_2D, faceTexture)
        .value(uniformNamed<render::Sampler2DUniform>(kFace, "Texture"), kUnitFace)
        .value(uniformNamed<render::Vec3Uniform>(kFace, "Rim"), look.faceRim)
        .value(uniforms.flamePhase, frame.flamePhase * 0.2f)
        .light(PondUniforms::kFlame, light_)
        .light(kFace, light_);
}

}  // namespace scn
