// WelcomeScene: the title picture gliding up, the loader's progress lines and the spinning wooden box.
#pragma once
#include "scn/Scene.h"

namespace scn {

class WelcomeScene : public Scene {
public:
    WelcomeScene();
    int load(std::string& message) override { return 0; }
    int initGL() override { return 0; }
    void start() override;
    void render(double previous, double now) override;
    void stop() override {}
};

}  // namespace scn
