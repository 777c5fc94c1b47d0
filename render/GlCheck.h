// GlCheck: a check mode for GL errors and for the rule that a pass leaves the GL state as it
// found it. On when the environment has NIMBREL_GL_CHECK=1; off, a pass costs one test of a bool.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace render {

// Whether the check mode is on (NIMBREL_GL_CHECK set to anything but "" or "0"); read once.
bool glChecking();

// The GL state a pass must leave as it found it, as (name, value text) pairs: the enables, blend
// function, depth function and mask, colour mask, cull face, front face, active unit, the 2D and
// cube-map textures bound on units 0..7, the program, the current colour, the framebuffer, the viewport, the matrix
// mode and the matrix stack depths. Needs a current context.
using GlState = std::vector<std::pair<std::string, std::string>>;
GlState captureGlState();

// "name before -> after" for every entry whose value differs, joined by "; "; "" when equal.
std::string describeStateChanges(const GlState& before, const GlState& after);

// In check mode, one "w> GL error <name> after <where>" per pending GL error (each distinct line
// once per run). Off, nothing: glGetError can stall a driver's pipeline.
void checkGlErrors(const char* where);

// The frame moved from its scaled target into the window (render/ScaledFrame.h): every pass open
// now must end on this framebuffer and viewport instead of those it found.
void noteFrameMoved(int framebuffer, const int viewport[4]);

// A named pass, checked in check mode: at its end any GL error is reported as above, and a state
// left changed as "w> <name> left the GL state changed: <changes>" (each distinct line once).
class CheckedPass {
public:
    explicit CheckedPass(const char* name);
    ~CheckedPass();
    CheckedPass(const CheckedPass&) = delete;
    CheckedPass& operator=(const CheckedPass&) = delete;

private:
    const char* name_;
    GlState before_;
    unsigned moves_ = 0;  // frame moves seen when the pass began
};

}  // namespace render
