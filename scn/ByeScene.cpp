// ByeScene: the credit lines (the credits' own labels) rolling up the screen, centred, half size
// at 1024 px, over the farewell music.
#include "render/GlState.h"
#include "scn/ByeScene.h"

#include <GL/glew.h>

#include "core/Console.h"
#include "core/Sound.h"
#include "core/State.h"
#include "core/VecMath.h"
#include "render/Labels.h"
#include "scn/CreditsLogic.h"

namespace scn {

ByeScene::ByeScene(const CreditsConfig& c, int firstLabel, int lineCount)
    : config(c), firstLabel_(firstLabel), lineAt_(lineCount > 0 ? lineCount : 0) {
    name = "ByeScene";
}

int ByeScene::load(std::string&) {
    // Without sound or a path, music stays -1, and start, update and stop skip the sound calls.
    if (!sound || config.musicPath.empty()) return 0;
    std::string error;
    music = sound->loadMusic(config.musicPath, error);
    // This is only a warning: load still returns 0.
    if (music < 0) core::warn("credits music missing: %s: %s", config.musicPath.c_str(), error.c_str());
    return 0;
}

void ByeScene::start() {
    if (music >= 0) sound->playMusic(music, 1, 0.0);
}

void ByeScene::update(double previous, double now) {
    const double t = now / 50.0;
    for (size_t k = 0; k < lineAt_.size(); ++k) lineAt_[k] = credits.positionAt(0, t - 30.0 * k);
    // creditsFadeDue is true only in the step that crosses 46000 ms, so the fade starts once.
    if (music >= 0 && creditsFadeDue(previous, now)) sound->fadeOutMusic(kCreditsFadeMs);
}

void ByeScene::stop() {
    if (music >= 0) sound->haltMusic();
}

void ByeScene::draw() {
    const render::Pass pass("credits frame");
    glClear(GL_COLOR_BUFFER_BIT);
    beginOverlay();
    const float unit = overlayScale();  // lines and path laid out for 1024 x 768
    const float s = 0.5f * unit;
    for (size_t k = 0; k < lineAt_.size(); ++k) {
        const int label = firstLabel_ + static_cast<int>(k);
        const float w = static_cast<float>(labels->sizes[label][0]);
        const float h = static_cast<float>(labels->sizes[label][1]);
        const cgy::Point& p = lineAt_[k];
        float at[16];
        core::identity(at);
        core::translate(at, unit * p.x, unit * p.y, unit * p.z);
        // Centres the label's scaled box: with unit 1, a 1024 px window and a 400 px label, s =
        // 0.5 and x = 0.5 * (1024 - 200) = 412, so the label spans 412 to 612.
        core::translate(at, 0.5f * (windowWidth - s * w), 0.5f * (windowHeight - s * h), 0.f);
        core::scale(at, s, s, 1.f);
        // Push and pop keep each line's matrix from carrying into the next line.
        glPushMatrix();
        glLoadMatrixf(at);
        drawLabelSmooth(*labels, label);
        glPopMatrix();
    }
    endOverlay();
    drawFpsLabel();
}

}  // namespace scn
