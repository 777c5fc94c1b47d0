// NimbrelScene set-up: loading, GL resources, start, stop and teardown of the pond scene.
#include "scn/NimbrelScene.h"

#include <GL/glu.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "cde/NimbrelObstacleMap.h"
#include "cgy/BlendChoreography.h"
#include "cgy/DanceChoreography.h"
#include "cgy/NimbrelCameraChoreography.h"
#include "cgy/SingerChoreography.h"
#include "cgy/SingleChoreography.h"
#include "music/NoteTrackReader.h"
#include "render/Shaders.h"
#include "render/Textures.h"
#include "runtime/Globals.h"
#include "scn/PondGridList.h"
#include "scn/PondGridLogic.h"

namespace scn {

namespace {

// A picture as a 2D texture on the active unit, clamped and nearest-filtered; 0 with a warning
// when the picture does not load.
GLuint loadPicture(const std::string& path) {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) {
        fprintf(stderr, "w> picture missing: %s\n", path.c_str());
        return 0;
    }
    const GLuint texture = surfaceToTexture(image);
    SDL_FreeSurface(image);
    if (texture == 0) return 0;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    return texture;
}

}  // namespace

NimbrelScene::NimbrelScene() { name = "NimbrelScene"; }

NimbrelScene::~NimbrelScene() {
    delete singer;
    delete dance;
    delete single;
    delete obstacleMap;
    delete camera;
    delete blend;
    std::free(notes);
    if (song) Mix_FreeChunk(song);
    if (music) Mix_FreeMusic(music);
}

int NimbrelScene::load(std::string& message) {
    if (!parametersSet) return 1;
    music = Mix_LoadMUS(musicPath.c_str());
    if (!music) {
        message = std::string("e> SDL audio music load failed: ") + Mix_GetError();
        return 421;
    }
    SDL_RWops* songFile = SDL_RWFromFile(songPath.c_str(), "rb");
    song = songFile ? Mix_LoadWAV_RW(songFile, 1) : nullptr;
    if (!song) {
        message = std::string("e> SDL audio music load failed: ") + Mix_GetError();
        return 422;
    }
    const int count = readNoteTrack(notePath, notes);
    if (count < 0) {
        message = "e> note load error (code " + std::to_string(count) + ")";
        return 423;
    }
    noteCount = count;
    blend = new cgy::BlendChoreography();
    camera = new cgy::NimbrelCameraChoreography();
    obstacleMap = new cde::NimbrelObstacleMap();
    single = new cgy::SingleChoreography();
    dance = new cgy::DanceChoreography(obstacleMap);
    singer = new cgy::SingerChoreography();
    singer->setStartOffset(singerStartMs / 1000.0);
    return 0;
}

int NimbrelScene::initGL() {
    glActiveTexture(GL_TEXTURE3);
    moonTexture = loadPicture(moonImagePath);
    glActiveTexture(GL_TEXTURE4);
    cubeMapTexture = loadCubeMap(cubeMapBase.c_str());
    glActiveTexture(GL_TEXTURE5);
    faceTexture = loadPicture(faceImagePath);

    glActiveTexture(GL_TEXTURE1);
    lightMapTexture = emptyWindowTexture(GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, GL_NEAREST);
    lightMapSize[0] = windowWidth;
    lightMapSize[1] = windowHeight;
    glActiveTexture(GL_TEXTURE2);
    shadowMapTexture = emptyShadowTexture();
    shadowMapSize[0] = windowWidth;
    shadowMapSize[1] = windowHeight;
    glActiveTexture(GL_TEXTURE0);

    // The light looks from above the jetty's near end down across it.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(5.5, 1.0, 0.5, 4.5, 0.0, -0.5, 0.0, 1.0, 0.0);
    glGetFloatv(GL_MODELVIEW_MATRIX, lightView);
    glPopMatrix();

    fineGridBlocks = pondGridBlocks(kFineGridHalfCount, kFineGridTile, kFineGridBlockTiles);
    fineGridList = compileGridBlocks(fineGridBlocks);
    coarseGridBlocks = pondGridBlocks(kCoarseGridHalfCount, kCoarseGridTile, kCoarseGridBlockTiles);
    coarseGridList = compileGridBlocks(coarseGridBlocks);
    return 0;
}

void NimbrelScene::start() {
    if (music) Mix_PlayMusic(music, 1);

    glUseProgram(woodProgram);
    setUniform1i(woodProgram, "UseSingleLightSource", 0);
    setUniform1i(woodProgram, "UseShadowMap", 0);
    setUniform1i(woodProgram, "ShadowMap", kIdleTextureUnit);
    setUniform1f(woodProgram, "FogBegin", 5.f);
    setUniform1f(woodProgram, "FogDensity", fogDensity * 1.5f);

    glUseProgram(singerProgram);
    setUniform1i(singerProgram, "Texture", 5);
    setUniform1f(singerProgram, "OhFactor", 1.f);

    glUseProgram(shadowmapProgram);
    setUniformMatrix4fv(shadowmapProgram, "LightLookAtMatrix", lightView);
    setUniform1f(shadowmapProgram, "Threshold", 0.03f);

    glUseProgram(waterProgram);
    setUniform3f(waterProgram, "BaseColor", 0.25f, 0.2f, 0.15f);
    setUniform1f(waterProgram, "MixRatio", 0.7f);
    setUniform1f(waterProgram, "FogDensity", fogDensity);
    setUniform1i(waterProgram, "LightMap", 1);
    setUniform1i(waterProgram, "ShadowMap", 2);
    setUniformMatrix4fv(waterProgram, "LightLookAtMatrix", lightView);
    setUniform1i(waterProgram, "EnvMap", 4);
    setUniform1i(waterProgram, "DoLightMapping", 1);
    setUniform1i(waterProgram, "DoShadowMapping", 1);
    glUseProgram(0);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lightMapTexture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowMapTexture);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMapTexture);
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, faceTexture);
    glActiveTexture(GL_TEXTURE0);

    singing = 0;
}

void NimbrelScene::stop() { Mix_HaltMusic(); }

void NimbrelScene::copyWindow(GLenum format, int& width, int& height) {
    copyWindowToTexture(static_cast<GLint>(format), width, height);
}

}  // namespace scn
