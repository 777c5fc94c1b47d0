// WelcomeScene's passes: the list draw opens in order, and what each draws with.
#include <GL/glew.h>

#include "core/VecMath.h"
#include "render/GlState.h"
#include "render/Labels.h"
#include "scn/ScenePasses.h"
#include "scn/WelcomeScene.h"

namespace scn {

void WelcomeScene::draw() {
    const render::Pass pass("title frame");
    // Depth and stencil share one buffer: cleared together they are one plain fill, while depth
    // alone would have to keep the stencil bits of every pixel.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    core::identity(camera_);
    core::lookAt(camera_, 0, 0, 3, 0, 0, 0, 0, 1, 0);
    glLoadMatrixf(camera_);
    using S = WelcomeScene;
    static const ScenePass<WelcomeScene> kPasses[] = {
        // The night behind everything: it writes no depth, so the box is drawn over it.
        {"title sky", render::DrawState().noDepthTest().noDepthWrite(),
         [](const S& s) { return s.skyInputs(); }, [](S& s) { s.drawSky(); }},
        {"title box", render::DrawState(), [](const S& s) { return s.boxInputs(); },
         [](S& s) { s.drawBox(); }, nullptr, [](const S& s) { return s.now_ > 12000.0; }},
        {"title overlay", render::DrawState(), nullptr, [](S& s) { s.drawOverlay(); }},
    };
    drawPasses(*this, kPasses);
    drawFpsLabel();
}

// The title's light, from its look.
render::SceneLight WelcomeScene::light() const {
    render::SceneLight l;
    for (int k = 0; k < 4; ++k) l.position[k] = look.lightPosition[k];
    for (int k = 0; k < 3; ++k) l.colour[k] = look.lightColour[k];
    for (int k = 0; k < 3; ++k) l.attenuation[k] = look.lightAttenuation[k];
    return l;
}

// The night behind the logo and the box, from the look.
render::PassInputs WelcomeScene::skyInputs() const {
    using render::uniformNamed;
    constexpr render::ProgramRef kSky = render::programNamed("titleSkyProgram");
    return render::PassInputs(kSky)
        .value(uniformNamed<render::Vec3Uniform>(kSky, "SkyTop"), look.skyTop)
        .value(uniformNamed<render::Vec2Uniform>(kSky, "SkyFade"), look.skyFade[0], look.skyFade[1])
        .value(uniformNamed<render::FloatUniform>(kSky, "Dither"), look.skyDither);
}

// The sky's quad, in clip coordinates (title-sky.vert takes them as they are): from the top of
// the frame down to where the night has faded to black, below which the clear's black is
// already the sky's colour. On a software renderer a quad over the whole frame costs more than
// the rest of the title's drawing; this one leaves out the rows it would only draw black.
void WelcomeScene::drawSky() const {
    const float bottom = 1.f - 2.f * look.skyFade[1];
    glBegin(GL_TRIANGLE_STRIP);
    glVertex2f(-1.f, bottom);
    glVertex2f(1.f, bottom);
    glVertex2f(-1.f, 1.f);
    glVertex2f(1.f, 1.f);
    glEnd();
}

// The box's wood and varnish in the title's light; each piece's grain comes with its drawing.
render::PassInputs WelcomeScene::boxInputs() const {
    using render::uniformNamed;
    return render::PassInputs(kTitleWood)
        .value(uniformNamed<render::IntUniform>(kTitleWood, "UseShadowMap"), 0)
        .value(uniformNamed<render::FloatUniform>(kTitleWood, "FogBegin"), look.fogBegin)
        .value(uniformNamed<render::FloatUniform>(kTitleWood, "FogDensity"), look.fogDensity)
        .value(uniformNamed<render::Vec3Uniform>(kTitleWood, "Ambient"), look.ambient)
        .value(uniformNamed<render::Vec3Uniform>(kTitleWood, "SkyLight"), look.skyLight)
        .value(uniformNamed<render::Vec3Uniform>(kTitleWood, "Rim"), look.rim)
        .value(uniformNamed<render::Vec3Uniform>(kTitleWood, "Varnish"), look.varnish)
        .value(uniformNamed<render::Vec4Uniform>(kTitleWood, "KeyLight"), look.keyLight)
        .value(uniformNamed<render::Vec3Uniform>(kTitleWood, "WoodTone"), look.woodTone)
        .value(uniformNamed<render::Vec3Uniform>(kTitleWood, "Bevel"), look.bevel)
        .value(uniformNamed<render::Vec4Uniform>(kTitleWood, "LabelPlate"), look.labelPlate)
        .light(kTitleWood, light());
}

}  // namespace scn
