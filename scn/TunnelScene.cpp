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
#include "core/VecMath.h"
#include "model/ColladaImport.h"
#include "model/DrawMesh.h"
#include "model/SmoothNormals.h"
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
}

TunnelScene::~TunnelScene() {
    forgetTrain(&train);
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
    train.sound = sound;
    train.clipCount = clips;
    for (int i = 0; i < clips; ++i) {
        train.clips[i] = sound->loadClip(config.trainClipPrefix + std::to_string(i) + ".ogg", error);
        if (train.clips[i] < 0) {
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

int TunnelScene::initGL() {
    core::identity(propBaseMatrix);
    core::rotate(propBaseMatrix, 90.f, 0.f, 1.f, 0.f);
    core::translate(propBaseMatrix, 0.f, 0.45f, 0.f);
    core::scale(propBaseMatrix, 0.3f, 0.3f, 0.3f);

    render::activeUnit(kUnitRock);
    rockTexture = loadClampedPictureTexture(config.rockImagePath);
    // The same picture, smooth and mipmapped, read as the rock's relief (decoded once for it and
    // its broad copy).
    SDL_Surface* relief = loadPicture(config.rockImagePath, "picture");
    render::activeUnit(kUnitRockRelief);
    rockReliefTexture = pictureTexture(relief, true);
    if (rockReliefTexture != 0) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        setMipmappedFilter(GL_TEXTURE_2D, 1.f);
        // Its broad lumps, for the relief's slope: a copy whose level of detail never falls below
        // 3, so within some eight texels a pixel every driver, at every screen size, takes the
        // same level, however it works out a pixel's.
        render::activeUnit(kUnitRockBroad);
        rockBroadTexture = pictureTexture(relief, true);
        if (rockBroadTexture != 0) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            setMipmappedFilter(GL_TEXTURE_2D, 1.f);
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, 3.f);
        }
    }
    if (relief) SDL_FreeSurface(relief);

    render::activeUnit(kUnitCartWear);
    cartWearTexture = loadPictureTexture(config.wearImagePath, "picture", true);
    if (cartWearTexture != 0) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        setMipmappedFilter(GL_TEXTURE_2D, 4.f);
    }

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
            model::Mesh* mesh = cartNodes[i]->mesh();
            // The ore's lumps shade as one rounded heap, not as facets.
            if (mesh && cartPartNamed(cartNodes[i]->name()) == CartPartKind::Ore)
                model::smoothNormals(*mesh);
            if (mesh) model::drawMesh(*mesh);
            glEndList();
        }
    }
    // Every beam is a cube of edge 0.3 (scn/TimberFrameLogic.h) with the grain of piece 0: baked
    // once, 512 texels a face.
    render::activeUnit(kUnitTimberGrain);
    timberGrainTexture = bakeTimberGrain(look.wood, woodGrain(0, randomTable), 0.15f, 512);
    timberFrame.make(timberFrameMesh());
    sleepers.make(sleeperMesh());
    render::activeUnit(kUnitOverlay);
    return 0;
}

void TunnelScene::start() {
    startRide();

    render::activeUnit(kUnitOverlay);
}

void TunnelScene::startRide() {
    sound->playMusic(music, 0, 0.0);
    train.speed = 0.0001;
    freeze_ = HeightFreeze();
    hearTrain(&train);
    sound->onChannelFinished(trainChannelFinished);
    startedVoices_ = 0;
}

void TunnelScene::stop() {
    sound->onChannelFinished(nullptr);
    sound->haltChannel(-1);
    sound->haltMusic();
}

}  // namespace scn
