// AntialiasPlan: how the frame's 3D picture is anti-aliased on a given driver, chosen from what
// was asked (--aa) and what the driver offers, without GL.
#pragma once
#include <string>

namespace render {

// What was asked: automatic, off, or samples a pixel (2..16).
constexpr int kAskAntialiasAuto = 0;
constexpr int kAskAntialiasOff = 1;
// The samples a pixel automatic anti-aliasing asks for.
constexpr int kAutoSamples = 4;

// What the driver offers the frame.
struct AntialiasDriver {
    bool framebuffers = false;  // framebuffer objects (the frame can be drawn into a target)
    int targetSamples = 1;      // the most samples a multisampled target takes (1: none, or no
                                // multisampled framebuffers and blits)
    int windowSamples = 0;      // samples of the window's own visual (0: not multisampled)
};

enum class AntialiasMethod {
    kNone,         // drawn aliased
    kTarget,       // a multisampled target, resolved before it is shown
    kWindow,       // the window's multisampled visual (drivers without framebuffer objects)
    kEdgeBlend,    // an edge-aware blend where the frame is shown (no multisampling to be had)
};

struct AntialiasPlan {
    AntialiasMethod method = AntialiasMethod::kNone;
    int samples = 1;    // samples a pixel of a multisampled target or window; 1 otherwise
    std::string said;   // the "i> " line naming what the driver gave (without the prefix)
};

// Whether a multisampled visual should be asked for when the window is made: only where the
// frame cannot be drawn into a multisampled target (no framebuffer objects) and anti-aliasing is
// wanted. The samples it asks for, 0 for none.
int windowSamplesToAsk(int asked, bool framebuffers);

// The plan for asked (kAskAntialiasAuto, kAskAntialiasOff or 2..16 samples) on driver. A target
// asked for more samples than the driver takes gets the driver's most; where no multisampling is
// to be had the edges are blended instead.
AntialiasPlan planAntialias(int asked, const AntialiasDriver& driver);

}  // namespace render
