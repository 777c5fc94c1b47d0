// State: the few process-wide values the runtime writes and the scenes read (no GL, no SDL).
// Each value is written by one owner, noted beside it; everyone else only reads. What the set-up
// and teardown own (fonts, scenes, loader, labels) lives in rt::Demo (runtime/Platform.h).
#pragma once

// Window size in pixels, as last given to resizeViewport (height stored as passed, even 0).
extern int windowWidth;
extern int windowHeight;
// windowWidth / windowHeight; a height below 1 counts as 1.
double windowAspect();

// 100000 floats in -1..1, filled once at start-up on the main thread (fillRandomTable).
constexpr int kRandomTableSize = 100000;
extern float randomTable[kRandomTableSize];
// Fills randomTable (runs of 10 entries) with 2 * r / 32767 - 1, r from a fresh core::Rand15.
void fillRandomTable();
