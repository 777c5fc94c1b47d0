// Anti-aliasing plans: what each kind of driver gives for what was asked.
#include <gtest/gtest.h>

#include "render/AntialiasPlan.h"

using render::AntialiasDriver;
using render::AntialiasMethod;

// Driver fields, as the expected messages show: whether framebuffer objects exist, the most
// samples a framebuffer takes, and the most a multisampled window takes.
TEST(AntialiasPlan, TakesTheBestTheDriverOffers) {
    const AntialiasDriver sampledTargets{true, 4, 0};
    const AntialiasDriver noMultisampling{true, 1, 0};
    const AntialiasDriver sampledWindowOnly{false, 1, 4};
    const AntialiasDriver nothing{false, 1, 0};
    const struct Case {
        int asked;
        AntialiasDriver driver;
        AntialiasMethod method;
        int samples;
        const char* said;
    } cases[] = {
        {render::kAskAntialiasAuto, sampledTargets, AntialiasMethod::kTarget, 4,
         "anti-aliasing: 4 samples a pixel in a multisampled framebuffer"},
        {2, sampledTargets, AntialiasMethod::kTarget, 2,
         "anti-aliasing: 2 samples a pixel in a multisampled framebuffer"},
        {16, sampledTargets, AntialiasMethod::kTarget, 4,
         "anti-aliasing: 4 samples a pixel in a multisampled framebuffer, the most the driver "
         "gives (16 asked)"},
        {render::kAskAntialiasAuto, noMultisampling, AntialiasMethod::kEdgeBlend, 1,
         "anti-aliasing: the driver offers no multisampling; edges blended"},
        {8, sampledWindowOnly, AntialiasMethod::kWindow, 4,
         "anti-aliasing: 4 samples a pixel in a multisampled window, the most the driver gives "
         "(8 asked)"},
        {render::kAskAntialiasAuto, nothing, AntialiasMethod::kEdgeBlend, 1,
         "anti-aliasing: no framebuffer objects and no multisampled window; edges blended"},
        {render::kAskAntialiasOff, sampledTargets, AntialiasMethod::kNone, 1, "anti-aliasing off"},
        {render::kAskAntialiasOff, sampledWindowOnly, AntialiasMethod::kNone, 1,
         "anti-aliasing off"},
    };
    // Auto takes the driver's best, a smaller ask is kept, a larger one is cut to the driver's
    // most with the ask named in the message; without multisampling edges are blended at one
    // sample, and off gives kNone at one sample whatever the driver.
    for (const Case& c : cases) {
        const render::AntialiasPlan plan = render::planAntialias(c.asked, c.driver);
        EXPECT_EQ(plan.method, c.method) << c.said;
        EXPECT_EQ(plan.samples, c.samples) << c.said;
        // The message is compared exactly, so any wording change in planAntialias must be matched
        // here.
        EXPECT_EQ(plan.said, c.said);
    }
}

TEST(AntialiasPlan, AsksForAMultisampledWindowOnlyWithoutFramebufferObjects) {
    // With framebuffer objects the window needs no samples even on auto; without them auto asks
    // for kAutoSamples, an explicit 8 passes through, and off asks for none.
    EXPECT_EQ(render::windowSamplesToAsk(render::kAskAntialiasAuto, true), 0);
    EXPECT_EQ(render::windowSamplesToAsk(render::kAskAntialiasAuto, false), render::kAutoSamples);
    EXPECT_EQ(render::windowSamplesToAsk(8, false), 8);
    EXPECT_EQ(render::windowSamplesToAsk(render::kAskAntialiasOff, false), 0);
}
