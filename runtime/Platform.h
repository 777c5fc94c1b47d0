// Platform set-up and teardown: window, fonts, audio device, loader thread, viewport.
#pragma once
#include "core/SceneId.h"

namespace core { class Sound; }
namespace scn { class Scene; }
namespace boost { class thread; }
namespace rt { class MixerSound; }

// The scenes, by core::SceneId.
extern scn::Scene* scenes[core::kSceneCount];

extern boost::thread* loaderThread;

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
int initAll(const PlatformConfig& config);
// The loader thread's body: audio device (live sound only), then load() of scenes 0..3.
void loaderMain();
// Window, GL attributes and fonts: 0 or 21..27.
int initVideo(const PlatformConfig& config);
// Mixer at 22050 Hz, 16-bit, stereo, chunk 4096 (or NIMBREL_AUDIO_CHUNK): 0, 31 or 32.
int initAudio();
// The chunk size (sample frames) the mixer is opened with.
int audioChunkFrames();
// The live mixer, which counts what it hands to the device once the loader opened it.
rt::MixerSound& liveMixer();
// Viewport and a 45-degree perspective for the window size; keeps the label manager current.
void resizeViewport(int width, int height);
// Joins the loader and releases exactly what the set-up flags say was set up.
void shutdown();
// Waits until the loader thread has finished (returns at once when it has).
void waitForLoader();
