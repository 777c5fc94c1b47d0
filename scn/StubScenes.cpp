// Placeholder frames for the scenes until each draws itself: clear and show the fps label.
#include <GL/glew.h>

#include "render/Labels.h"
#include "scn/ByeScene.h"
#include "scn/NimbrelScene.h"
#include "scn/TunnelScene.h"
#include "scn/WelcomeScene.h"

namespace scn {

// Clears colour to opaque black and clears depth, leaving stencil as it was, then draws the
// frames-per-second label over it.
static void clearFrame() {
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFpsLabel();
}

// Each constructor sets name to its class name, as Scene::name expects.
WelcomeScene::WelcomeScene() { name = "WelcomeScene"; }
void WelcomeScene::start() {}
void WelcomeScene::render(double, double) { clearFrame(); }

ByeScene::ByeScene() { name = "ByeScene"; }
void ByeScene::render(double, double) { clearFrame(); }

TunnelScene::TunnelScene() { name = "TunnelScene"; }
TunnelScene::~TunnelScene() {}
// Both start-up steps report 0 only once parametersSet is true, else code 1, so an unconfigured
// tunnel fails at loading.
int TunnelScene::load(std::string&) { return parametersSet ? 0 : 1; }
int TunnelScene::initGL() { return parametersSet ? 0 : 1; }
void TunnelScene::start() {}
void TunnelScene::render(double, double) { clearFrame(); }
void TunnelScene::stop() {}

NimbrelScene::NimbrelScene() { name = "NimbrelScene"; }
NimbrelScene::~NimbrelScene() {}
int NimbrelScene::load(std::string&) { return parametersSet ? 0 : 1; }
// Unlike its load, this initGL succeeds whether or not parametersSet is true.
int NimbrelScene::initGL() { return 0; }
void NimbrelScene::start() {}
void NimbrelScene::render(double, double) { clearFrame(); }
void NimbrelScene::stop() {}

}  // namespace scn
