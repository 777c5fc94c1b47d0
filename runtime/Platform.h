// Platform set-up and teardown: window, fonts, audio device, loader thread, viewport.
#pragma once
#include <atomic>

#include "core/LoaderProgress.h"
#include "core/SceneId.h"
#include "render/Labels.h"
#include "runtime/MixerSound.h"

struct _TTF_Font;  // SDL_ttf's font
namespace core { class Sound; }
namespace scn { class Scene; }
namespace boost { class thread; }

namespace rt {

// What the demo sets up and tears down, made by main and handed to whoever needs a part of it.
// Each part is written by one owner, noted beside it.
struct Demo {
    // The scenes, by core::SceneId: made by initAll, deleted by shutdown.
    scn::Scene* scenes[core::kSceneCount] = {};
    boost::thread* loaderThread = nullptr;  // runs loaderMain; joined and deleted by shutdown
    core::LoaderProgress loader;            // written by the loader thread
    // Fonts, opened by initVideo: "fonts/mono.ttf" at 28 pt and "fonts/FreeSans.ttf" at 50 pt.
    _TTF_Font* monoFont = nullptr;
    _TTF_Font* sansFont = nullptr;
    render::LabelSet labels;  // built by the start-up; the scenes draw them
    MixerSound mixer;         // the live mixer; its music and clips are freed at the teardown
    bool liveSound = true;    // whether the loader opens the audio device (the live mixer plays)

    // Set-up flags: each set by its step once it succeeded; the teardown follows them.
    bool videoReady = false, ttfReady = false, monoFontOpen = false, sansFontOpen = false;
    bool scenesCreated = false, labelManagerCreated = false;
    std::atomic<bool> audioReady{false}, mixerOpen{false};  // written by the loader thread
};

}  // namespace rt

// How the demo opens its window and plays its sound.
struct PlatformConfig {
    int width = 1024, height = 768;  // pixels
    bool fullscreen = true;
    // The sound the scenes play through; null: the live mixer on the audio device. With another
    // sound the audio device is not opened.
    core::Sound* sound = nullptr;
    // The anti-aliasing asked for: render::kAskAntialiasAuto, kAskAntialiasOff or 2..16 samples.
    int antialias = 0;
};

// Creates and configures the scenes, starts the loader, opens the window and builds the GL
// resources. 0, or the code of the failed step (core::ExitCode: 1, 21..26).
int initAll(rt::Demo& demo, const PlatformConfig& config);
// The loader thread's body: audio device (live sound only), then load() of every scene.
void loaderMain(rt::Demo& demo);
// Window, GL attributes and fonts: 0 or 21..27.
int initVideo(rt::Demo& demo, const PlatformConfig& config);
// Mixer at 22050 Hz, 16-bit, stereo, chunk 4096 (or NIMBREL_AUDIO_CHUNK): 0, 31 or 32.
int initAudio(rt::Demo& demo);
// The chunk size (sample frames) the mixer is opened with.
int audioChunkFrames();
// Viewport and a 45-degree perspective for the window size; keeps the label manager current.
void resizeViewport(render::LabelSet& labels, int width, int height);
// Joins the loader and releases exactly what the set-up flags say was set up.
void shutdown(rt::Demo& demo);
// Waits until the loader thread has finished (returns at once when it has).
void waitForLoader(rt::Demo& demo);
