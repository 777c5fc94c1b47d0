// ByeScene: the credit lines (labels 20..44) rolling up the screen, centred, half size at 1024 px.
#include "scn/ByeScene.h"

#include <GL/glew.h>

#include "render/Labels.h"
#include "runtime/Globals.h"

namespace scn {

ByeScene::ByeScene() { name = "ByeScene"; }

void ByeScene::render(double previous, double now) {
    glClear(GL_COLOR_BUFFER_BIT);
    beginOverlay();
    const double t = now / 50.0;
    const float s = windowWidth / 2048.f;
    for (int k = 0; k < 25; ++k) {
        const int label = 20 + k;
        glPushMatrix();
        const float w = static_cast<float>(labelSizes[label][0]);
        const float h = static_cast<float>(labelSizes[label][1]);
        const cgy::Point p = credits.positionAt(0, t - 30.0 * k);
        glTranslatef(p.x, p.y, p.z);
        glTranslatef(0.5f * (windowWidth - s * w), 0.5f * (windowHeight - s * h), 0.f);
        glScalef(s, s, 1.f);
        drawLabelSmooth(label);
        glPopMatrix();
    }
    endOverlay();
    drawFpsLabel();
}

}  // namespace scn
