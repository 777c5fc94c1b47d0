// TunnelScene set-up: loading the ride's sounds and path, its GL resources, start, stop, teardown.
#include "scn/TunnelScene.h"

#include <GL/glew.h>

#include <cstdio>

#include "cgy/SplineFile.h"
#include "cgy/TunnelChoreography.h"
#include "model/ColladaImport.h"
#include "model/DrawMesh.h"
#include "render/Shaders.h"
#include "render/Textures.h"
#include "runtime/Globals.h"
#include "scn/TunnelLogic.h"
#include "scn/TunnelPictures.h"
#include "scn/TunnelSound.h"

namespace scn {

namespace {

// Number of train sound entries that exist: the configured count, within the table.
int soundSlots() { return trainSoundCount < kTrainSoundSlots ? trainSoundCount : kTrainSoundSlots; }

}  // namespace

TunnelScene::TunnelScene() {
    name = "TunnelScene";
    for (Mix_Chunk*& chunk : trainSounds) chunk = nullptr;
}

TunnelScene::~TunnelScene() {
    delete choreography;
    choreography = nullptr;
    for (int i = 0; i < soundSlots(); ++i) {
        if (trainSounds[i]) Mix_FreeChunk(trainSounds[i]);
        trainSounds[i] = nullptr;
    }
    if (music) Mix_FreeMusic(music);
    music = nullptr;
    model::unloadNodes(cartNodes);
}

int TunnelScene::load(std::string& message) {
    if (!parametersSet) return 1;
    music = Mix_LoadMUS(musicPath.c_str());
    if (!music) {
        message = std::string("e> SDL audio music load failed: ") + Mix_GetError();
        return 411;
    }
    for (int i = 0; i < soundSlots(); ++i) {
        const std::string path = trainSoundPrefix + std::to_string(i) + ".ogg";
        SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
        const std::string openError = stream ? "" : SDL_GetError();  // the mixer overwrites it
        trainSounds[i] = Mix_LoadWAV_RW(stream, 1);
        if (!trainSounds[i]) {
            message = std::string("e> SDL audio music load failed: ") +
                      (stream ? Mix_GetError() : openError.c_str());
            return 412;
        }
    }
    choreography = new cgy::TunnelChoreography();
    if (!choreography->splineLoaded()) {
        message = std::string("e> spline load failed: ") + cgy::kSplineFileName;
        return 413;
    }
    return 0;
}

int TunnelScene::initGL() {
    if (!parametersSet) return 1;

    glPushMatrix();
    glLoadIdentity();
    glRotatef(90.f, 0.f, 1.f, 0.f);
    glTranslatef(0.f, 0.45f, 0.f);
    glScalef(0.3f, 0.3f, 0.3f);
    glGetFloatv(GL_MODELVIEW_MATRIX, propBaseMatrix);
    glPopMatrix();

    glActiveTexture(GL_TEXTURE3);
    rockTexture = loadPictureTexture(rockImagePath);
    if (rockTexture) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    glActiveTexture(GL_TEXTURE4);
    metalCubeMap = loadPictureCubeMap(metalImagePath);
    glActiveTexture(GL_TEXTURE5);
    pointyMetalCubeMap = loadPictureCubeMap(pointyMetalImagePath);

    if (!model::importNodes(modelPath, {"Cube", "Cylinder"}, cartNodes)) {
        fprintf(stderr, "e> COLLADA document import failed\n");
        return 21;
    }
    cartRadius = nodesRadius(cartNodes);

    glActiveTexture(GL_TEXTURE2);
    shadowMapTexture = emptyShadowTexture();
    shadowMapSize[0] = windowWidth;
    shadowMapSize[1] = windowHeight;

    if (!cartNodes.empty()) {
        cartListBase = glGenLists(static_cast<GLsizei>(cartNodes.size()));
        for (size_t i = 0; i < cartNodes.size(); ++i) {
            glPushMatrix();
            glNewList(cartListBase + static_cast<GLuint>(i), GL_COMPILE);
            if (cartNodes[i]->mesh()) model::drawMesh(*cartNodes[i]->mesh());
            glEndList();
            glPopMatrix();
        }
    }
    glActiveTexture(GL_TEXTURE0);
    return 0;
}

void TunnelScene::start() {
    if (music) Mix_PlayMusic(music, 0);

    glUseProgram(rockProgram);
    setUniform1i(rockProgram, "ShadowMap", 2);
    setUniform1i(rockProgram, "Texture", 3);
    setUniform1f(rockProgram, "FogDensity", fogDensity);

    glUseProgram(woodProgram);
    setUniform1i(woodProgram, "UseSingleLightSource", 1);
    setUniform1i(woodProgram, "UseShadowMap", 1);
    setUniform1i(woodProgram, "ShadowMap", 2);
    setUniform1f(woodProgram, "FogBegin", 0.f);
    setUniform1f(woodProgram, "FogDensity", fogDensity);

    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowMapTexture);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, rockTexture);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_CUBE_MAP, metalCubeMap);
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_CUBE_MAP, pointyMetalCubeMap);

    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightColour);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.f);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 1.f);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);

    trainSpeed = 0.0001;
    heightFrozen = false;
    frozenEyeHeight = 0.f;
    frozenBackHeight = 0.f;
    Mix_ChannelFinished(trainChannelFinished);
    startedVoices = 0;
}

void TunnelScene::stop() {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

}  // namespace scn
