// AntialiasPlan: a multisampled target first, then a multisampled window, then an edge blend.
#include "render/AntialiasPlan.h"

#include <algorithm>

namespace render {

namespace {

// Auto becomes four samples. Any other value passes through as a sample count, so both callers
// test for off before calling.
int wantedSamples(int asked) { return asked == kAskAntialiasAuto ? kAutoSamples : asked; }

// "anti-aliasing: N samples a pixel in <where>", and how many were asked when fewer were given.
std::string samplesLine(int given, int wanted, const char* where) {
    std::string line = "anti-aliasing: " + std::to_string(given) + " samples a pixel in " + where;
    if (given < wanted)
        line += ", the most the driver gives (" + std::to_string(wanted) + " asked)";
    return line;
}

}  // namespace

// With framebuffer objects the samples go into a target, so the window never asks for any. Without
// them, auto asks for 4.
int windowSamplesToAsk(int asked, bool framebuffers) {
    if (framebuffers || asked == kAskAntialiasOff) return 0;
    return wantedSamples(asked);
}

AntialiasPlan planAntialias(int asked, const AntialiasDriver& driver) {
    AntialiasPlan plan;
    if (asked == kAskAntialiasOff) {
        plan.said = "anti-aliasing off";
        return plan;
    }
    const int wanted = wantedSamples(asked);
    // A target counts only with two or more samples. A driver with framebuffers but targetSamples
    // 1 gets the edge blend, not the window, because kWindow is chosen only without framebuffers.
    if (driver.framebuffers && driver.targetSamples >= 2) {
        plan.method = AntialiasMethod::kTarget;
        // Clamped to the driver's most: asking for 16 where 8 is the limit gives 8, and the line
        // names both.
        plan.samples = std::min(wanted, driver.targetSamples);
        plan.said = samplesLine(plan.samples, wanted, "a multisampled framebuffer");
    } else if (!driver.framebuffers && driver.windowSamples >= 2) {
        plan.method = AntialiasMethod::kWindow;
        // The window's visual already has its samples, so its count is taken as it stands.
        plan.samples = driver.windowSamples;
        plan.said = samplesLine(plan.samples, wanted, "a multisampled window");
    } else {
        plan.method = AntialiasMethod::kEdgeBlend;
        plan.said = driver.framebuffers
                        ? "anti-aliasing: the driver offers no multisampling; edges blended"
                        : "anti-aliasing: no framebuffer objects and no multisampled window; "
                          "edges blended";
    }
    return plan;
}

}  // namespace render
