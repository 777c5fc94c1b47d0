// ByeScene: the credits roll, 25 lines over black.
#pragma once
#include "scn/Scene.h"

namespace scn {

class ByeScene : public Scene {
public:
    ByeScene();
    int load(std::string& message) override { return 0; }
    int initGL() override { return 0; }
    void start() override {}
    void render(double previous, double now) override;
    void stop() override {}
};

}  // namespace scn
