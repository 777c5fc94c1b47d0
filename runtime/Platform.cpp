// Platform set-up and teardown: scenes, loader thread, window, fonts, audio, viewport.
#include "runtime/Platform.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <boost/thread.hpp>
#include <cstdio>
#include <mutex>
#include <string>

#include "render/LabelManager.h"
#include "render/Labels.h"
#include "render/Shaders.h"
#include "runtime/Globals.h"
#include "runtime/RandomTable.h"
#include "scn/ByeScene.h"
#include "scn/NimbrelScene.h"
#include "scn/TunnelScene.h"
#include "scn/WelcomeScene.h"

scn::Scene* scenes[4] = {nullptr, nullptr, nullptr, nullptr};
TTF_Font* monoFont = nullptr;
TTF_Font* sansFont = nullptr;
bool videoReady = false, ttfReady = false, monoFontOpen = false, sansFontOpen = false;
bool scenesCreated = false, labelManagerCreated = false;
std::atomic<bool> audioReady{false}, mixerOpen{false};
boost::thread* loaderThread = nullptr;

namespace {
// SDL's subsystem start-ups keep shared reference counts; video starts on the main thread
// while audio starts on the loader thread, so the two are serialised here.
std::mutex subsystemMutex;

void sdlError(const char* message) { fprintf(stderr, "%s%s\n", message, SDL_GetError()); }

// Starts one SDL subsystem under the start-up lock; on failure writes message and SDL's error.
bool startSubsystem(Uint32 flags, const char* message) {
    std::lock_guard<std::mutex> lock(subsystemMutex);
    if (SDL_InitSubSystem(flags) == 0) return true;
    sdlError(message);
    return false;
}
}  // namespace

int initVideo() {
    if (!startSubsystem(SDL_INIT_VIDEO, "e> SDL video init failed: ")) return 21;
    videoReady = true;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info) {
        sdlError("e> SDL video query failed: ");
        return 22;
    }
    const int bpp = info->vfmt->BitsPerPixel;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (!SDL_SetVideoMode(1024, 768, bpp, SDL_FULLSCREEN | SDL_OPENGL | SDL_HWSURFACE)) {
        sdlError("e> SDL video mode set failed: ");
        return 23;
    }
    SDL_WM_SetCaption("Nimbrel", "Nimbrel");
    if (TTF_Init() < 0) {
        sdlError("e> SDL TTF init failed: ");
        return 24;
    }
    ttfReady = true;
    monoFont = TTF_OpenFont("fonts/mono.ttf", 28);
    if (!monoFont) {
        sdlError("e> SDL TTF mono load failed: ");
        return 25;
    }
    monoFontOpen = true;
    sansFont = TTF_OpenFont("fonts/FreeSans.ttf", 50);
    if (!sansFont) {
        sdlError("e> SDL TTF sans load failed: ");
        return 26;
    }
    sansFontOpen = true;
    resizeViewport(1024, 768);
    return 0;
}

int initAudio() {
    if (!startSubsystem(SDL_INIT_AUDIO, "e> SDL audio init failed: ")) return 31;
    audioReady = true;
    if (Mix_OpenAudio(22050, 0x8010, 2, 4096) < 0) {
        sdlError("e> SDL audio dev open failed: ");
        return 32;
    }
    mixerOpen = true;
    return 0;
}

void loaderMain() {
    loaderStarted = true;
    const int audio = initAudio();
    if (audio != 0) {
        loaderErrorText = "e> audio init failed";
        loaderError = audio;
        return;
    }
    loaderAudioDone = true;
    std::string message;
    for (int i = 0; i < 4; ++i) {
        const int code = scenes[i]->load(message);
        if (code != 0) {
            loaderErrorText = "e> scene " + std::to_string(i) + " init failed (" + message + ")";
            loaderError = code;
            return;
        }
        sceneLoaded[i] = true;
    }
}

void resizeViewport(int width, int height) {
    windowWidth = width;
    windowHeight = height;
    if (labelManager) labelManager->setSize(width, height);
    if (height == 0) height = 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    gluPerspective(45.0, static_cast<float>(width) / static_cast<float>(height), 0.1, 1000.0);
    if (labelManager) {
        float projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        labelManager->setProjection(projection);
    }
    glMatrixMode(GL_MODELVIEW);
}

int initAll() {
    scenes[0] = new scn::WelcomeScene();

    auto* tunnel = new scn::TunnelScene();
    trainSoundCount = 201;
    tunnel->musicPath = "sound/train/longtrain.ogg";
    tunnel->trainSoundPrefix = "sound/train/train-";
    tunnel->rockImagePath = "img/fels.jpg";
    tunnel->metalImagePath = "img/metal-square.png";
    tunnel->pointyMetalImagePath = "img/pointy-metal-square.png";
    tunnel->modelPath = "models/lore.dae";
    tunnel->parametersSet = true;
    const float white[4] = {1.f, 1.f, 1.f, 1.f};
    for (int i = 0; i < 4; ++i) tunnel->lightColour[i] = white[i];
    tunnel->fogDensity = 0.15f;
    scenes[1] = tunnel;

    auto* pond = new scn::NimbrelScene();
    pond->musicPath = "sound/sinfo/symph40.ogg";
    pond->notePath = "sound/sinfo/symph40.txt";
    pond->songPath = "sound/velmo/velmo.ogg";
    pond->moonImagePath = "img/halbmond-verschwommen.png";
    pond->cubeMapBase = "img/cubemap_snow/snow";
    pond->faceImagePath = "img/gesicht.png";
    pond->parametersSet = true;
    pond->fadeInMs = 1000.0;
    pond->singerStartMs = 50000.0;
    const float gold[4] = {1.f, 0.85f, 0.f, 1.f};
    for (int i = 0; i < 4; ++i) pond->lightColour[i] = gold[i];
    pond->coreRest = 0.1;
    pond->flameRest = 0.2;
    pond->coreSize[0] = pond->coreSize[1] = 0.1;
    pond->flameSize[0] = pond->flameSize[1] = 0.2;
    pond->fogDensity = 0.05f;
    scenes[2] = pond;

    scenes[3] = new scn::ByeScene();
    scenesCreated = true;

    loaderThread = new boost::thread(loaderMain);

    fillRandomTable();

    const int video = initVideo();
    if (video != 0) return video;

    glewInit();
    if (!GLEW_VERSION_2_0) {
        fprintf(stderr, "e> OpenGL 2.0 not supported\n");
        return 1;
    }

    buildLabels();
    buildShaderPrograms();

    for (int i = 0; i < 4; ++i) {
        const int code = scenes[i]->initGL();
        if (code != 0) {
            fprintf(stderr, "e> scene %d init failed (%d)\n", i, code);
            return 21;
        }
    }
    return 0;
}

void waitForLoader() {
    if (loaderThread) loaderThread->join();
}

void shutdown() {
    if (loaderThread) {
        loaderThread->join();
        delete loaderThread;
        loaderThread = nullptr;
    }
    if (mixerOpen) Mix_CloseAudio();
    if (scenesCreated) {
        for (int i = 0; i < 4; ++i) {
            delete scenes[i];
            scenes[i] = nullptr;
        }
    }
    if (sansFontOpen) TTF_CloseFont(sansFont);
    if (monoFontOpen) TTF_CloseFont(monoFont);
    if (audioReady || ttfReady || videoReady) SDL_Quit();
    if (labelManagerCreated) {
        delete labelManager;
        labelManager = nullptr;
    }
}
