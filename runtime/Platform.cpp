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

namespace {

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
int openFonts(rt::Demo& demo) {
    if (TTF_Init() < 0) {
        sdlError("SDL TTF init failed");
        return core::kExitTtfInit;
    }
    demo.ttfReady = true;
    demo.monoFont = TTF_OpenFont(rt::kMonoFontFile, 28);
    if (!demo.monoFont) {
        sdlError("SDL TTF mono load failed");
        return core::kExitMonoFont;
    }
    demo.monoFontOpen = true;
    demo.sansFont = TTF_OpenFont(rt::kSansFontFile, 50);
    if (!demo.sansFont) {
        sdlError("SDL TTF sans load failed");
        return core::kExitSansFont;
    }
    demo.sansFontOpen = true;
    return core::kExitOk;
}

}  // namespace

int initVideo(rt::Demo& demo, const PlatformConfig& config) {
    if (!startSubsystem(SDL_INIT_VIDEO, "SDL video init failed")) return core::kExitVideoInit;
    demo.videoReady = true;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info) {
        sdlError("SDL video query failed");
        return core::kExitVideoQuery;
    }
    const int bpp = info->vfmt->BitsPerPixel;
    askWindowFormat();
    if (const int code = checkDriverDrawsSize(config, bpp); code != core::kExitOk) return code;
    if (const int code = openWindow(config, bpp); code != core::kExitOk) return code;
    if (const int code = openFonts(demo); code != core::kExitOk) return code;
    resizeViewport(demo.labels, config.width, config.height);
    return core::kExitOk;
}

int audioChunkFrames() {
    // NIMBREL_AUDIO_CHUNK: another chunk size for measuring sync (a power of two, 256..16384).
    const char* text = std::getenv("NIMBREL_AUDIO_CHUNK");
    const long chunk = text ? std::strtol(text, nullptr, 10) : 0;
    if (chunk >= 256 && chunk <= 16384 && (chunk & (chunk - 1)) == 0) return static_cast<int>(chunk);
    return 4096;
}

int initAudio(rt::Demo& demo) {
    if (!startSubsystem(SDL_INIT_AUDIO, "SDL audio init failed")) return core::kExitAudioInit;
    demo.audioReady = true;
    const int chunk = audioChunkFrames();
    if (Mix_OpenAudio(22050, 0x8010, 2, chunk) < 0) {
        sdlError("SDL audio dev open failed");
        return core::kExitAudioOpen;
    }
    demo.mixerOpen = true;
    demo.mixer.attachDevice(chunk);
    return 0;
}

void loaderMain(rt::Demo& demo) {
    core::LoaderProgress& loader = demo.loader;
    loader.started = true;
    const int audio = demo.liveSound ? initAudio(demo) : 0;
    if (audio != 0) {
        loader.fail(audio, "e> audio init failed");
        return;
    }
    loader.audioDone = true;
    std::string message;
    for (uint32_t i = 0; i < core::kSceneCount; ++i) {
        const int code = demo.scenes[i]->load(message);
        if (code != 0) {
            loader.fail(code, "e> scene " + std::to_string(i) + " init failed (" + message + ")");
            return;
        }
        loader.sceneLoaded[i] = true;
    }
}

void resizeViewport(render::LabelSet& labels, int width, int height) {
    windowWidth = width;
    windowHeight = height;
    lbl::LabelManager* labelManager = labels.manager;
    if (labelManager) labelManager->setSize(width, height);
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    render::setWindowProjection(width, height);
    if (labelManager) labelManager->setProjection(render::windowProjection());
}

namespace {

// The window and OpenGL 2.0, named in an "i> " line; then the labels, the programs and every
// scene's GL resources. 0 or the exit code.
int initGraphics(rt::Demo& demo, const PlatformConfig& config) {
    const int video = initVideo(demo, config);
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

    render::buildLabels(demo.labels, demo.monoFont, demo.sansFont, rt::labelTexts());
    demo.labelManagerCreated = true;
    render::buildShaderPrograms();
    render::setFrameAntialias(render::planAntialias(config.antialias, render::frameAntialiasDriver()));
    core::info("%s", render::frameAntialias().said.c_str());

    for (uint32_t i = 0; i < core::kSceneCount; ++i) {
        const int code = demo.scenes[i]->initGL();
        if (code != 0) {
            core::error("scene %d init failed (%d)", i, code);
            return core::kExitSceneInitGL;
        }
    }
    return 0;
}

}  // namespace

int initAll(rt::Demo& demo, const PlatformConfig& config) {
    demo.liveSound = config.sound == nullptr;
    core::Sound* sound = demo.liveSound ? &demo.mixer : config.sound;
    for (uint32_t i = 0; i < core::kSceneCount; ++i) {
        demo.scenes[i] = rt::makeScene(static_cast<core::SceneId>(i), demo.loader);
        demo.scenes[i]->sound = sound;
        demo.scenes[i]->labels = &demo.labels;
    }
    demo.scenesCreated = true;

    demo.loaderThread = new boost::thread([&demo] { loaderMain(demo); });
    fillRandomTable();
    return initGraphics(demo, config);
}

void waitForLoader(rt::Demo& demo) {
    if (demo.loaderThread && demo.loaderThread->joinable()) demo.loaderThread->join();
}

void shutdown(rt::Demo& demo) {
    if (demo.loaderThread) {
        waitForLoader(demo);
        delete demo.loaderThread;
        demo.loaderThread = nullptr;
    }
    if (demo.mixerOpen) Mix_CloseAudio();
    demo.mixer.release();
    if (demo.scenesCreated) {
        for (uint32_t i = 0; i < core::kSceneCount; ++i) {
            delete demo.scenes[i];
            demo.scenes[i] = nullptr;
        }
    }
    if (demo.sansFontOpen) TTF_CloseFont(demo.sansFont);
    if (demo.monoFontOpen) TTF_CloseFont(demo.monoFont);
    if (demo.audioReady || demo.ttfReady || demo.videoReady) SDL_Quit();
    if (demo.labelManagerCreated) {
        delete demo.labels.manager;
        demo.labels.manager = nullptr;
    }
}
