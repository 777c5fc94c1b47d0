// TunnelScene set-up: loading the ride's sounds and path, its GL resources, start, stop, teardown.
#include "render/GlState.h"
#include "scn/TunnelScene.h"

#include "scn/CartPartLogic.h"

#include <GL/glew.h>

#include "cgy/TunnelChoreography.h"
#include "core/Console.h"
#include "core/ExitCodes.h"
#include "core/Sound.h"
#include "core/State.h"
#include "model/ColladaImport.h"
#include "model/DrawMesh.h"
#include "render/Shaders.h"
#include "render/Textures.h"
#include "scn/CartPartLogic.h"
#include "scn/TimberFrameLogic.h"
#include "scn/TimberGrain.h"
#include "scn/TunnelSound.h"
#include "scn/WoodGrain.h"

namespace scn {

namespace {


}  // namespace

TunnelScene::TunnelScene(const TunnelConfig& c) : config(c) {
    name = "TunnelScene";
    fogDensity = c.fogDensity;
}

TunnelScene::~TunnelScene() {
    delete choreography;
    choreography = nullptr;
    model::unloadNodes(cartNodes);
}

int TunnelScene::load(std::string& message) {
    if (!sound) return core::kSceneNotConfigured;
    std::string error;
    music = sound->loadMusic(config.musicPath, error);
    if (music < 0) {
        message = "e> SDL audio music load failed: " + error;
        return core::kTunnelMusicLoad;
    }
    const int clips = config.trainClipCount < kTrainSoundSlots ? config.trainClipCount : kTrainSoundSlots;
    trainClipCount = clips;
    for (int i = 0; i < clips; ++i) {
        trainClips[i] = sound->loadClip(config.trainClipPrefix + std::to_string(i) + ".ogg", error);
        if (trainClips[i] < 0) {
            message = "e> SDL audio music load failed: " + error;
            return core::kTunnelClipLoad;
        }
    }
    choreography = new cgy::TunnelChoreography(config.splinePath);
    if (!choreography->splineLoaded()) {
        message = "e> spline load failed: " + config.splinePath;
        return core::kTunnelSplineLoad;
    }
    return 0;
}

void TunnelScene::lookUpUniforms() {
    uniforms.rockLight = uniformLocation(rockProgram, "LightLookAtMatrix");
    uniforms.rockEye = uniformLocation(rockProgram, "EyeLookAtMatrix");
    uniforms.rockAspect = uniformLocation(rockProgram, "TorchAspect");
    uniforms.timberLight = uniformLocation(timberProgram, "LightLookAtMatrix");
    uniforms.timberEye = uniformLocation(timberProgram, "EyeLookAtMatrix");
    uniforms.timberAspect = uniformLocation(timberProgram, "TorchAspect");
    uniforms.flameFrequency = uniformLocation(torchProgram, "Frequency");
    uniforms.flamePhase = uniformLocation(torchProgram, "Phase");
    uniforms.cartFog = uniformLocation(wagonProgram, "FogDensity");
    uniforms.cartEnvMap = uniformLocation(wagonProgram, "EnvMap");
    uniforms.cartBase = uniformLocation(wagonProgram, "BaseColor");
    uniforms.cartMix = uniformLocation(wagonProgram, "Mix");
}

int TunnelScene::initGL() {
    glPushMatrix();
    glLoadIdentity();
    glRotatef(90.f, 0.f, 1.f, 0.f);
    glTranslatef(0.f, 0.45f, 0.f);
    glScalef(0.3f, 0.3f, 0.3f);
    glGetFloatv(GL_MODELVIEW_MATRIX, propBaseMatrix);
    glPopMatrix();

    render::activeUnit(kUnitRock);
    rockTexture = loadClampedPictureTexture(config.rockImagePath);

    render::activeUnit(kUnitMetalCube);
    metalCubeMap = loadPictureCubeMap(config.metalImagePath);
    render::activeUnit(kUnitPointyMetalCube);
    pointyMetalCubeMap = loadPictureCubeMap(config.pointyMetalImagePath);

    if (!model::importNodes(config.modelPath, {"Cube", "Cylinder"}, cartNodes)) {
        core::error("COLLADA document import failed");
        return core::kSceneCartImport;
    }
    cartRadius = nodesRadius(cartNodes);
    std::vector<std::string> partNames;
    for (const model::Node* node : cartNodes) partNames.push_back(node->name());
    cartOrder = cartDrawOrder(partNames);
    lookUpUniforms();

    render::activeUnit(kUnitShadowMap);
    shadowMapTexture = emptyShadowTexture();
    shadowMapSize[0] = windowWidth;
    shadowMapSize[1] = windowHeight;
    // Half the window's size: the soft edge of a cart's shadow on the wall hides the coarser map,
    // and the pass costs a quarter.
    makeDepthTarget(shadowTarget, shadowMapTexture, windowWidth / 2, windowHeight / 2);

    if (!cartNodes.empty()) {
        cartListBase = glGenLists(static_cast<GLsizei>(cartNodes.size()));
        for (size_t i = 0; i < cartNodes.size(); ++i) {
            glNewList(cartListBase + static_cast<GLuint>(i), GL_COMPILE);
            if (cartNodes[i]->mesh()) model::drawMesh(*cartNodes[i]->mesh());
            glEndList();
        }
    }
    // Every beam is a cube of edge 0.3 (scn/TimberFrameLogic.h) with the grain of piece 0: baked
    // once, 512 texels a face.
    render::activeUnit(kUnitTimberGrain);
    timberGrainTexture = bakeTimberGrain(woodGrain(0, randomTable), 0.15f, 512);
    timberFrame.make(timberFrameMesh());
    sleepers.make(sleeperMesh());
    render::activeUnit(kUnitOverlay);
    return 0;
}

void TunnelScene::start() {
    startRide();

    render::useProgram(rockProgram);
    setUniform1i(rockProgram, "ShadowMap", kUnitShadowMap);
    setUniform1i(rockProgram, "Texture", kUnitRock);
    setUniform1f(rockProgram, "FogDensity", fogDensity);

    render::useProgram(timberProgram);
    setUniform1i(timberProgram, "UseShadowMap", 1);  // the camera comes from EyeLookAtMatrix
    setUniform1i(timberProgram, "ShadowMap", kUnitShadowMap);
    setUniform1i(timberProgram, "Grain", kUnitTimberGrain);
    setUniform1f(timberProgram, "FogBegin", 0.f);
    setUniform1f(timberProgram, "FogDensity", fogDensity);
    render::useProgram(0);

    render::bind(kUnitShadowMap, GL_TEXTURE_2D, shadowMapTexture);
    render::bind(kUnitRock, GL_TEXTURE_2D, rockTexture);
    render::bind(kUnitMetalCube, GL_TEXTURE_CUBE_MAP, metalCubeMap);
    render::bind(kUnitPointyMetalCube, GL_TEXTURE_CUBE_MAP, pointyMetalCubeMap);
    render::bind(kUnitTimberGrain, GL_TEXTURE_CUBE_MAP, timberGrainTexture);

    glLightfv(GL_LIGHT0, GL_DIFFUSE, config.lightColour);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.f);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 1.f);
    render::activeUnit(kUnitOverlay);
}

void TunnelScene::startRide() {
    sound->playMusic(music, 0, 0.0);
    trainSpeed = 0.0001;
    freeze_ = HeightFreeze();
    trainSoundOut = sound;
    sound->onChannelFinished(trainChannelFinished);
    startedVoices_ = 0;
}

void TunnelScene::stop() {
    sound->onChannelFinished(nullptr);
    sound->haltChannel(-1);
    sound->haltMusic();
}

}  // namespace scn
