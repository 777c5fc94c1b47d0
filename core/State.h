// State: process-wide demo state shared by the runtime, the scenes and the overlay (no GL, no
// SDL). Each value is written by one owner, noted beside it; everyone else only reads.
#pragma once
#include <atomic>
#include <string>

#include "core/SceneId.h"

struct _TTF_Font;  // SDL_ttf's font; only the runtime opens and closes it

// Window size in pixels, as last given to resizeViewport (height stored as passed, even 0).
extern int windowWidth;
extern int windowHeight;
// windowWidth / windowHeight; a height below 1 counts as 1.
double windowAspect();

// Demo clock (main loop): ms since the current scene's start; scenePhase = sceneClock / 10000.
extern double sceneClock;
extern double previousSceneClock;
extern float scenePhase;

// Frames-per-second text drawn top-right by every scene; empty until the first frame.
extern std::string fpsText;

// 100000 floats in -1..1, filled once at start-up on the main thread (fillRandomTable).
constexpr int kRandomTableSize = 100000;
extern float randomTable[kRandomTableSize];
// Fills randomTable (runs of 10 entries) with 2 * r / 32767 - 1, r from a fresh core::Rand15.
void fillRandomTable();

// Fonts, opened by the start-up: "fonts/mono.ttf" at 28 pt and "fonts/FreeSans.ttf" at 50 pt.
extern _TTF_Font* monoFont;
extern _TTF_Font* sansFont;

// Set-up flags: each set by its step once it succeeded; the teardown follows them.
extern bool videoReady, ttfReady, monoFontOpen, sansFontOpen, scenesCreated, labelManagerCreated;
extern std::atomic<bool> audioReady, mixerOpen;  // written by the loader thread

// Loader thread progress, written once each by the loader, read by the title scene.
extern std::atomic<bool> loaderStarted;
extern std::atomic<bool> loaderAudioDone;
extern std::atomic<bool> sceneLoaded[core::kSceneCount];

// Loader outcome: written only by the loader thread, read after it was joined.
extern std::atomic<int> loaderError;
extern std::string loaderErrorText;
