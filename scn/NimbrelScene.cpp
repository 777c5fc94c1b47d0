// NimbrelScene: placeholder until the pond draws itself.
#include "scn/NimbrelScene.h"

#include "render/Labels.h"

namespace scn {

NimbrelScene::NimbrelScene() { name = "NimbrelScene"; }
NimbrelScene::~NimbrelScene() {}
int NimbrelScene::load(std::string&) { return parametersSet ? 0 : 1; }
int NimbrelScene::initGL() { return 0; }
void NimbrelScene::start() {}
void NimbrelScene::render(double, double) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFpsLabel();
}
void NimbrelScene::stop() {}

}  // namespace scn
