// FrameGlow: the glow of a frame's 3D picture, for every scene: its bright parts at a quarter of
// its size, blurred across then down, and added to the window when the frame is shown
// (render/ScaledFrame.h), before any text. A scene asks for it from its draw with its look's
// GlowLook; a frame that does not ask has none and pays nothing.
#pragma once
#include <GL/glew.h>

#include "render/GlowLook.h"

namespace render {

// The glow of the frame being drawn (main thread). beginScaledFrame resets it to none.
void setFrameGlow(const GlowLook& look);
// Whether the frame glows: a strength above 0, the glow's programs linked, and the glow not
// switched off by NIMBREL_NO_GLOW=1 (the end-to-end tests' way to take a frame without it).
bool frameGlows();

// Makes the frame's glow from picture (a 2D texture of width x height texels, linearly
// filtered), outside any target's pass: through quarter-size targets, or without framebuffer
// objects drawn in the window's lower left corner and copied (the caller then shows the picture
// over the whole window again). Leaves the framebuffer and viewport it found. False when the
// driver would not make the glow's targets: the frame is then shown without.
bool makeGlow(GLuint picture, int width, int height);
// Shows the picture bound on the overlay unit over the whole current viewport (the window) with
// the glow made last added, in one pass.
void showGlowing();
// Adds the glow made last over the whole current viewport (the window, after the picture was
// shown there by another program: the edge blend).
void addGlow();

}  // namespace render
