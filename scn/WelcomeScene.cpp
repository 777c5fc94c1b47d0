// WelcomeScene: placeholder.
#include "scn/WelcomeScene.h"

#include "render/Labels.h"

namespace scn {

WelcomeScene::WelcomeScene() { name = "WelcomeScene"; }
void WelcomeScene::start() {}
void WelcomeScene::render(double, double) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFpsLabel();
}

}  // namespace scn
