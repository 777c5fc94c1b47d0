// WelcomeScene: title picture, progress lines until 8 s, and from 12 s the spinning wooden box;
// the theme from the moment the loader has it.
#include "render/GlState.h"
#include "scn/WelcomeScene.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include "core/Console.h"
#include "core/LoaderProgress.h"
#include "core/Sound.h"
#include "core/State.h"
#include "core/VecMath.h"
#include "render/Labels.h"
#include "render/Shaders.h"
#include "scn/WoodGrain.h"

namespace scn {

WelcomeScene::WelcomeScene(const TitleConfig& c, int firstLabel, const core::LoaderProgress& loader)
    : config(c), box(firstLabel), loader_(loader) {
    name = "WelcomeScene";
    title.setStartOffset(0.05);
}

int WelcomeScene::load(std::string&) {
    if (!sound || config.musicPath.empty()) return 0;
    std::string error;
    music_ = sound->loadMusic(config.musicPath, error);
    if (music_ < 0) core::warn("title music missing: %s: %s", config.musicPath.c_str(), error.c_str());
    return 0;
}

int WelcomeScene::initGL() {
    BeamMesh cube;
    addBeam(cube, 1.f, BeamMatrix(), nullptr);
    boxMesh_.make(cube);
    return 0;
}

void WelcomeScene::start() {
    themeStarted_ = false;
    render::activeUnit(kUnitOverlay);
}

void WelcomeScene::stop() {
    if (themeStarted_) sound->haltMusic();
}

namespace {

// A label as a textured strip on the box's front (z = 0.25), from (left, top) to (right, bottom).
void boxLabel(const render::LabelSet& labels, int label, float top, float bottom) {
    const float* r = labels.rects[label];
    render::bind(kUnitOverlay, GL_TEXTURE_2D, labels.textures[label]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(r[0], r[1]);
    glVertex3f(-0.4f, top, 0.25f);
    glTexCoord2f(r[2], r[1]);
    glVertex3f(0.4f, top, 0.25f);
    glTexCoord2f(r[0], r[3]);
    glVertex3f(-0.4f, bottom, 0.25f);
    glTexCoord2f(r[2], r[3]);
    glVertex3f(0.4f, bottom, 0.25f);
    glEnd();
}

float aspect(const render::LabelSet& labels, int label) {
    const int w = labels.sizes[label][0];
    return w > 0 ? static_cast<float>(labels.sizes[label][1]) / static_cast<float>(w) : 0.f;
}

}  // namespace

void WelcomeScene::update(double previous, double now) {
    now_ = now;
    if (now > 12000.0) box.step(now - previous);
    titleAt_ = title.positionAt(0, now / 50000.0);
    // The rows: the loader started, the audio opened, then each scene loaded.
    progress_[0] = loader_.started.load();
    progress_[1] = loader_.audioDone.load();
    for (uint32_t scene = 0; scene < core::kSceneCount; ++scene)
        progress_[2 + scene] = loader_.sceneLoaded[scene].load();
    // The theme's handle is read once the loader has said that the title loaded.
    const bool loaded = progress_[2 + core::kTitleScene] && music_ >= 0;
    const double from = titleThemeStartMs(loaded, themeStarted_, now);
    if (from >= 0.0) {
        sound->playMusic(music_, 1, from);
        themeStarted_ = true;
    }
}

void WelcomeScene::drawBox() const {
    float at[16];
    for (int k = 0; k < 16; ++k) at[k] = camera_[k];
    core::translate(at, 0.f, -0.3f, 0.f);
    core::translate(at, 0.f, 0.f, -box.depth());
    core::rotate(at, box.spinAngle, 0.f, 1.f, 1.f);
    core::rotate(at, 40.f, 0.f, 1.f, 0.f);
    core::rotate(at, 20.f, 0.f, 0.f, 1.f);

    float wood[16];
    for (int k = 0; k < 16; ++k) wood[k] = at[k];
    core::rotate(wood, 90.f, 0.f, 1.f, 0.f);
    constexpr WoodGrainUniforms kBoxGrain = woodGrainUniforms(kTitleWood);
    setWoodGrainUniforms(kBoxGrain, look.wood, woodGrain(0, randomTable));
    core::scale(wood, 0.5f, 0.5f, 1.f);
    glPushMatrix();
    glLoadMatrixf(wood);
    boxMesh_.draw();
    glLoadMatrixf(at);

    const float ru = aspect(*labels, box.upperLabel);
    const float rl = aspect(*labels, box.lowerLabel);
    // The labels on the box's front, over the wood, seen only from the front.
    render::apply(render::DrawState().noDepthTest().culling(render::Cull::Front).blended().textured());
    render::useProgram(0);
    boxLabel(*labels, box.upperLabel, 0.8f * ru, 0.f);
    boxLabel(*labels, box.lowerLabel, 0.f, -0.8f * rl);
    glPopMatrix();
}

void WelcomeScene::drawOverlay() const {
    // The title picture: centred, at half its nominal size on a 1024 x 768 overlay, gliding up.
    beginOverlay();
    glPushMatrix();
    const float w = static_cast<float>(labels->sizes[kTitlePictureLabel][0]);
    const float h = static_cast<float>(labels->sizes[kTitlePictureLabel][1]);
    const float unit = overlayScale();
    const float s = 0.5f * unit;
    float at[16];
    core::identity(at);
    core::translate(at, unit * titleAt_.x, unit * titleAt_.y, unit * titleAt_.z);
    core::translate(at, 0.5f * (windowWidth - s * w), 0.5f * (windowHeight - s * h), 0.f);
    core::scale(at, s, s, 1.f);
    glLoadMatrixf(at);
    drawLabel(*labels, kTitlePictureLabel);
    glPopMatrix();

    if (now_ < 8000.0) {
        // Right-aligned lines on the overlay's rows: label (row + 1) on line row, and after the
        // last row "READY TO GO" on the line below it.
        const float x = windowWidth - s * labels->sizes[kFirstProgressLabel][0];
        const auto line = [&](int row, int label) {
            float at[16];
            core::identity(at);
            core::translate(at, x, unit * static_cast<float>(progressRowY(row)), 0.f);
            core::scale(at, s, s, s);
            glPushMatrix();
            glLoadMatrixf(at);
            drawLabel(*labels, label);
            glPopMatrix();
        };
        for (int row = 0; row < kProgressRows; ++row) {
            if (!progress_[row]) continue;
            line(row, kFirstProgressLabel + row);
            if (row == kProgressRows - 1) line(row + 1, kReadyLabel);
        }
    }
    endOverlay();
}

}  // namespace scn
