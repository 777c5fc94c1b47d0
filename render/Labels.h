// Labels and the 2D overlay: pre-rendered text/picture labels and pixel-exact 2D drawing.
#pragma once
#include <GL/glew.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

constexpr int kLabelCapacity = 64;

namespace lbl { class LabelManager; }

namespace render {

// The labels the scenes draw: rendered once at start-up, owned by the runtime, reached by each
// scene through Scene::labels. Not copyable: its label manager refers to its tables.
struct LabelSet {
    LabelSet() = default;
    LabelSet(const LabelSet&) = delete;
    LabelSet& operator=(const LabelSet&) = delete;
    ~LabelSet();

    int count = 0;                          // labels built: 0 .. count - 1
    GLuint textures[kLabelCapacity] = {};   // 0 = none
    int sizes[kLabelCapacity][2] = {};      // width, height in pixels
    float rects[kLabelCapacity][4] = {};    // s0, t0, s1, t1 of the texture the label covers
    lbl::LabelManager* manager = nullptr;   // made by buildLabels, owned; null before

    // The frames-per-second label: its text, given every frame by the main loop's host (empty:
    // none shown), the font buildLabels gave it, and the texture rendered for the text shown last.
    struct FpsLabel {
        std::string text;
        TTF_Font* font = nullptr;
        std::string shown;  // the text the texture holds
        GLuint texture = 0;
        int width = 0, height = 0;  // pixels
        float rect[4] = {};
    } fps;
};

// Start-up: creates the label manager, loads the title picture (label 0) and renders the text
// code of every further label (render/LabelCode.h) in the two fonts (a null font leaves its
// labels empty); codes beyond kLabelCapacity are dropped. The fps label is drawn in mono.
void buildLabels(LabelSet& labels, TTF_Font* mono, TTF_Font* sans,
                 const std::vector<std::string>& codes);

// One label of the set at the current model-view position, nearest or linear filtered.
void drawLabel(const LabelSet& labels, int label);
void drawLabelSmooth(const LabelSet& labels, int label);

// The frames-per-second text in the top-right corner (re-rendered only when it changes);
// every scene calls it last (Scene::drawFpsLabel).
void drawFpsLabel(LabelSet& labels);

}  // namespace render

// Bracket 2D drawing: one unit per pixel, origin top-left, y down. endOverlay restores the
// enable flags and both matrices and leaves the model-view matrix selected. A frame drawn at a
// reduced scale is scaled up into the window first (render/ScaledFrame.h), so the overlay is
// drawn at the window's full size.
void beginOverlay();
void endOverlay();

// Pixels per overlay unit: the overlay is laid out for 1024 x 768 and scales with the window,
// by its height where it is wider than 4:3 and by its width where it is narrower (1 at 1024 x 768).
float overlayScale();

