// ByeScene: placeholder.
#include "scn/ByeScene.h"

#include "render/Labels.h"

namespace scn {

ByeScene::ByeScene() { name = "ByeScene"; }
void ByeScene::render(double, double) {
    glClear(GL_COLOR_BUFFER_BIT);
    drawFpsLabel();
}

}  // namespace scn
