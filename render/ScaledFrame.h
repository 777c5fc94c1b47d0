// ScaledFrame: a frame whose 3D passes draw into a render target at a fraction of the window's
// size, scaled up into the window with linear filtering before the first overlay drawing, so
// that text stays sharp. Without framebuffer objects every frame is drawn at scale 1.
#pragma once

namespace render {

// Begins a frame at scale (each side, 0.25..1): below 1, and where framebuffer objects exist,
// binds the frame's target with a viewport of its size (round(scale x window), each side) until
// showScaledFrame. Main thread, outside any pass. Returns the scale the frame is drawn at: 1 when
// it goes straight into the window.
float beginScaledFrame(float scale);
// Scales a frame begun below 1 up into the window, once; afterwards the window's framebuffer and
// a viewport of the window's size are bound. Does nothing when the frame is in the window
// already. Called by beginOverlay and at the end of every frame.
void showScaledFrame();
// Whether the frame is being drawn into the scaled target (not yet shown).
bool drawingScaled();
// The scale the frame's 3D passes draw at: the target's width over the window's while drawing
// scaled, else 1. A map read by the picture may follow it.
float frameScale();

}  // namespace render
