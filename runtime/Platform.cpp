// Platform set-up and teardown: scenes, loader thread, window, fonts, audio, viewport.
#include "runtime/Platform.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include <boost/thread.hpp>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "core/Console.h"
#include "core/ExitCodes.h"
#include "core/State.h"
#include "render/GlState.h"
#include "render/Projection.h"
#include "render/LabelManager.h"
#include "render/Labels.h"
#include "render/ScaledFrame.h"
#include "render/Shaders.h"
#include "runtime/DataFolder.h"
#include "runtime/MixerSound.h"
#include "runtime/SceneTable.h"
#include "scn/Scene.h"

scn::Scene* scenes[core::kSceneCount] = {};
boost::thread* loaderThread = nullptr;

namespace {

// The live mixer; its music and clips are freed at the teardown.
rt::MixerSound mixerSound;
// Whether the loader opens the audio device (the live mixer plays).
bool liveSound = true;

// SDL's subsystem start-ups keep shared reference counts; video starts on the main thread
// while audio starts on the loader thread, so the two are serialised here.
std::mutex subsystemMutex;

// "e> " + what + ": " + SDL's error.
void sdlError(const char* what) { core::error("%s: %s", what, SDL_GetError()); }

// Starts one SDL subsystem under the start-up lock; on failure reports what and SDL's error.
bool startSubsystem(Uint32 flags, const char* what) {
    std::lock_guard<std::mutex> lock(subsystemMutex);
    if (SDL_InitSubSystem(flags) == 0) return true;
    sdlError(what);
    return false;
}
}  // namespace

namespace {

// The largest window the current context's driver draws into: its largest viewport, and no
// wider or higher than its largest texture.
struct DrawLimit {
    int width, height;
};
DrawLimit drawLimit() {
    GLint viewport[2] = {0, 0};
    GLint texture = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    return {std::min(viewport[0], texture), std::min(viewport[1], texture)};
}

// Whether the current context's driver has framebuffer objects (before GLEW is started).
bool contextHasFramebuffers() {
    const GLubyte* text = glGetString(GL_EXTENSIONS);
    if (!text) return false;
    const std::string extensions = std::string(" ") + reinterpret_cast<const char*>(text) + " ";
    return extensions.find(" GL_EXT_framebuffer_object ") != std::string::npos;
}

// The window's pixel format: 8 bits a channel with alpha, 16 of depth, 8 of stencil, double
// buffered.
void askWindowFormat() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Beyond 1920 x 1080, which every OpenGL 2.0 driver draws, a small window asks the driver first
// how large a viewport and a texture (the light and shadow maps are window-sized) it takes; the
// real window then replaces it before anything is made in its context. 0, kExitVideoMode or
// kExitSizeUnsupported.
int checkDriverDrawsSize(const PlatformConfig& config, int bpp) {
    if (config.width <= 1920 && config.height <= 1080) return core::kExitOk;
    if (!SDL_SetVideoMode(320, 240, bpp, SDL_OPENGL)) {
        sdlError("SDL video mode set failed");
        return core::kExitVideoMode;
    }
    const DrawLimit limit = drawLimit();
    if (config.width > limit.width || config.height > limit.height) {
        core::error("--size %dx%d is larger than this OpenGL driver draws (at most %dx%d)",
                    config.width, config.height, limit.width, limit.height);
        return core::kExitSizeUnsupported;
    }
    return core::kExitOk;
}

// Opens the window at the configured size. A driver without framebuffer objects can only
// anti-alias through the window's visual: the window is made again, at the same size and place,
// with a multisampled one; where the driver refuses it, with the plain one again. 0 or
// kExitVideoMode.
int openWindow(const PlatformConfig& config, int bpp) {
    const Uint32 flags = (config.fullscreen ? SDL_FULLSCREEN : 0) | SDL_OPENGL | SDL_HWSURFACE;
    if (!SDL_SetVideoMode(config.width, config.height, bpp, flags)) {
        sdlError("SDL video mode set failed");
        return core::kExitVideoMode;
    }
    const int samples = render::windowSamplesToAsk(config.antialias, contextHasFramebuffers());
    if (samples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        if (!SDL_SetVideoMode(config.width, config.height, bpp, flags)) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
            if (!SDL_SetVideoMode(config.width, config.height, bpp, flags)) {
                sdlError("SDL video mode set failed");
                return core::kExitVideoMode;
            }
        }
    }
    SDL_WM_SetCaption("Nimbrel", "Nimbrel");
    return core::kExitOk;
}

// Starts SDL_ttf and opens the mono (28 px) and sans (50 px) fonts, marking each step done for
// the teardown. 0, kExitTtfInit, kExitMonoFont or kExitSansFont.
int openFonts() {
    if (TTF_Init() < 0) {
        sdlError("SDL TTF init failed");
        return core::kExitTtfInit;
    }
    ttfReady = true;
    monoFont = TTF_OpenFont(rt::kMonoFontFile, 28);
    if (!monoFont) {
        sdlError("SDL TTF mono load failed");
        return core::kExitMonoFont;
    }
    monoFontOpen = true;
    sansFont = TTF_OpenFont(rt::kSansFontFile, 50);
    if (!sansFont) {
        sdlError("SDL TTF sans load failed");
        return core::kExitSansFont;
    }
    sansFontOpen = true;
    return core::kExitOk;
}

}  // namespace

int initVideo(const PlatformConfig& config) {
    if (!startSubsystem(SDL_INIT_VIDEO, "SDL video init failed")) return core::kExitVideoInit;
    videoReady = true;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info) {
        sdlError("SDL video query failed");
        return core::kExitVideoQuery;
    }
    const int bpp = info->vfmt->BitsPerPixel;
    askWindowFormat();
    if (const int code = checkDriverDrawsSize(config, bpp); code != core::kExitOk) return code;
    if (const int code = openWindow(config, bpp); code != core::kExitOk) return code;
    if (const int code = openFonts(); code != core::kExitOk) return code;
    resizeViewport(config.width, config.height);
    return core::kExitOk;
}

int audioChunkFrames() {
    // NIMBREL_AUDIO_CHUNK: another chunk size for measuring sync (a power of two, 256..16384).
    const char* text = std::getenv("NIMBREL_AUDIO_CHUNK");
    const long chunk = text ? std::strtol(text, nullptr, 10) : 0;
    if (chunk >= 256 && chunk <= 16384 && (chunk & (chunk - 1)) == 0) return static_cast<int>(chunk);
    return 4096;
}

int initAudio() {
    if (!startSubsystem(SDL_INIT_AUDIO, "SDL audio init failed")) return core::kExitAudioInit;
    audioReady = true;
    const int chunk = audioChunkFrames();
    if (Mix_OpenAudio(22050, 0x8010, 2, chunk) < 0) {
        sdlError("SDL audio dev open failed");
        return core::kExitAudioOpen;
    }
    mixerOpen = true;
    mixerSound.attachDevice(chunk);
    return 0;
}

rt::MixerSound& liveMixer() { return mixerSound; }

void loaderMain() {
    loaderStarted = true;
    const int audio = liveSound ? initAudio() : 0;
    if (audio != 0) {
        loaderErrorText = "e> audio init failed";
        loaderError = audio;
        return;
    }
    loaderAudioDone = true;
    std::string message;
    for (uint32_t i = 0; i < core::kSceneCount; ++i) {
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
    glViewport(0, 0, width, height);
    render::setWindowProjection(width, height);
    if (labelManager) labelManager->setProjection(render::windowProjection());
}

namespace {

// The window and OpenGL 2.0, named in an "i> " line; then the labels, the programs and every
// scene's GL resources. 0 or the exit code.
int initGraphics(const PlatformConfig& config) {
    const int video = initVideo(config);
    if (video != 0) return video;

    glewInit();
    // Which driver runs the demo: the first thing a report of a wrong picture needs.
    const GLubyte* version = glGetString(GL_VERSION);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    core::info("OpenGL %s (%s)", version ? reinterpret_cast<const char*>(version) : "unknown",
               renderer ? reinterpret_cast<const char*>(renderer) : "unknown renderer");
    if (!GLEW_VERSION_2_0) {
        core::error("OpenGL 2.0 not supported");
        return core::kExitNoOpenGL2;
    }
    render::resetState();

    buildLabels(monoFont, sansFont, rt::labelTexts());
    labelManagerCreated = true;
    render::buildShaderPrograms();
    render::setFrameAntialias(render::planAntialias(config.antialias, render::frameAntialiasDriver()));
    core::info("%s", render::frameAntialias().said.c_str());

    for (uint32_t i = 0; i < core::kSceneCount; ++i) {
        const int code = scenes[i]->initGL();
        if (code != 0) {
            core::error("scene %d init failed (%d)", i, code);
            return core::kExitSceneInitGL;
        }
    }
    return 0;
}

}  // namespace

int initAll(const PlatformConfig& config) {
    liveSound = config.sound == nullptr;
    core::Sound* sound = liveSound ? &mixerSound : config.sound;
    for (uint32_t i = 0; i < core::kSceneCount; ++i) {
        scenes[i] = rt::makeScene(static_cast<core::SceneId>(i));
        scenes[i]->sound = sound;
    }
    scenesCreated = true;

    loaderThread = new boost::thread(loaderMain);
    fillRandomTable();
    return initGraphics(config);
}

void waitForLoader() {
    if (loaderThread && loaderThread->joinable()) loaderThread->join();
}

void shutdown() {
    if (loaderThread) {
        waitForLoader();
        delete loaderThread;
        loaderThread = nullptr;
    }
    if (mixerOpen) Mix_CloseAudio();
    mixerSound.release();
    if (scenesCreated) {
        for (uint32_t i = 0; i < core::kSceneCount; ++i) {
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
