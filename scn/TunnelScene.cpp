// TunnelScene: placeholder until the ride draws itself.
#include "scn/TunnelScene.h"

#include "render/Labels.h"

namespace scn {

TunnelScene::TunnelScene() { name = "TunnelScene"; }
TunnelScene::~TunnelScene() {}
int TunnelScene::load(std::string&) { return parametersSet ? 0 : 1; }
int TunnelScene::initGL() { return parametersSet ? 0 : 1; }
void TunnelScene::start() {}
void TunnelScene::render(double, double) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFpsLabel();
}
void TunnelScene::stop() {}

}  // namespace scn
