// Labels and the 2D overlay: pre-rendered text/picture labels and pixel-exact 2D drawing.
#pragma once
#include <GL/glew.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

constexpr int kLabelCapacity = 64;
extern int labelCount;  // labels built: 0 .. labelCount - 1

extern GLuint labelTextures[kLabelCapacity];  // 0 = none
extern int labelSizes[kLabelCapacity][2];      // width, height in pixels
extern float labelRects[kLabelCapacity][4];    // s0, t0, s1, t1 of the texture the label covers

// Start-up: creates the label manager, loads the title picture (label 0) and renders the text
// code of every further label (render/LabelCode.h) in the two fonts (a null font leaves its
// labels empty); codes beyond kLabelCapacity are dropped.
void buildLabels(TTF_Font* mono, TTF_Font* sans, const std::vector<std::string>& codes);

// Bracket 2D drawing: one unit per pixel, origin top-left, y down. endOverlay restores the
// enable flags and both matrices and leaves the model-view matrix selected. A frame drawn at a
// reduced scale is scaled up into the window first (render/ScaledFrame.h), so the overlay is
// drawn at the window's full size.
void beginOverlay();
void endOverlay();

// Pixels per overlay unit: the overlay is laid out for 1024 x 768 and scales with the window,
// by its height where it is wider than 4:3 and by its width where it is narrower (1 at 1024 x 768).
float overlayScale();

// One label at the current model-view position, nearest or linear filtered.
void drawLabel(int label);
void drawLabelSmooth(int label);

// The frames-per-second text in the top-right corner (re-rendered only when it changes);
// every scene calls it last.
void drawFpsLabel();
