// Platform set-up and teardown: window, fonts, audio device, loader thread, viewport.
#pragma once
#include <atomic>

#include <SDL_ttf.h>

namespace scn { class Scene; }
namespace boost { class thread; }

// Scene table: 0 title, 1 tunnel, 2 pond, 3 credits.
extern scn::Scene* scenes[4];

extern TTF_Font* monoFont;  // "fonts/mono.ttf", 28 pt
extern TTF_Font* sansFont;  // "fonts/FreeSans.ttf", 50 pt

// Set-up flags: each set by its step once it succeeded; the teardown follows them.
extern bool videoReady, ttfReady, monoFontOpen, sansFontOpen, scenesCreated, labelManagerCreated;
extern std::atomic<bool> audioReady, mixerOpen;  // written by the loader thread

extern boost::thread* loaderThread;

// Creates and configures the scenes, starts the loader, opens the window and builds the GL
// resources. 0, or the code of the failed step (1, 21..26).
int initAll();
// The loader thread's body: audio device, then load() of scenes 0..3.
void loaderMain();
// Window, GL attributes and fonts: 0 or 21..26.
int initVideo();
// Mixer at 22050 Hz, 16-bit, stereo, chunk 4096: 0, 31 or 32.
int initAudio();
// Viewport and a 45-degree perspective for the window size; keeps the label manager current.
void resizeViewport(int width, int height);
// Joins the loader and releases exactly what the set-up flags say was set up.
void shutdown();
// Waits until the loader thread has finished (returns at once when it has).
void waitForLoader();
