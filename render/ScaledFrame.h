// ScaledFrame: a frame whose 3D passes draw into a render target (at a fraction of the window's
// size, or multisampled, or both), shown in the window before the first overlay drawing, so that
// text stays sharp. A multisampled target is resolved before it is scaled up; where the driver
// has no multisampling the pass that shows the frame blends across its edges instead. Without
// framebuffer objects every frame is drawn at scale 1 straight into the window, multisampled
// where the window's visual is, else copied and edge-blended where anti-aliasing is on. A frame
// whose scene asked for a glow (render/FrameGlow.h) is shown with it, wherever it was drawn.
#pragma once

#include "render/AntialiasPlan.h"

namespace render {

// What this driver offers the frame's anti-aliasing: framebuffer objects, the most samples of a
// multisampled target, the samples of the window's visual. Main thread, context current.
AntialiasDriver frameAntialiasDriver();
// How frames are anti-aliased from now on (planAntialias of what was asked and the driver). Main
// thread, once the programs are built.
void setFrameAntialias(const AntialiasPlan& plan);
// The plan set last (none: drawn aliased).
const AntialiasPlan& frameAntialias();
// Whether a frame can give anti-aliasing up to save time (a multisampled target or the edge
// blend, not the window's own visual).
bool frameAntialiasCanDrop();

// Begins a frame at scale (each side, 0.25..1), anti-aliased as the plan says unless antialias is
// false: below 1, or anti-aliased through a target, and where framebuffer objects exist, binds
// the frame's target with a viewport of its size (round(scale x window), each side) until
// showScaledFrame. Main thread, outside any pass. Resets the frame's glow to none. Returns the
// scale the frame is drawn at: 1 when it goes straight into the window.
float beginScaledFrame(float scale, bool antialias = true);
// Shows a frame begun in a target (or to be edge-blended) in the window, once: resolves the
// samples, scales up, blends edges, adds its glow (copying the window first where the frame is
// there); afterwards the window's framebuffer and a viewport of the window's size are bound. Does
// nothing when the frame is in the window already and has no glow. Called by beginOverlay and at
// the end of every frame.
void showScaledFrame();
// Samples a pixel of the frame being drawn: those of its multisampled target, else 1. A map read
// by the picture may follow it.
int frameSamples();
// Whether the frame is being drawn into the scaled target (not yet shown).
bool drawingScaled();
// The scale the frame's 3D passes draw at: the target's width over the window's while drawing
// scaled, else 1. A map read by the picture may follow it.
float frameScale();

// A quad over the whole of the current viewport (clip space -1..1, texture coordinates 0..1 on
// unit 0), drawn with the identity for both matrices, which are put back after; the model-view
// matrix mode is current before and after. For full-screen passes (scn/ScenePasses.h).
void drawFullScreen();

}  // namespace render
