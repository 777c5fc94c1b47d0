// ByeScene: the credits roll, 25 lines over black, each 1.5 s behind the one before.
#pragma once
#include "cgy/CreditChoreography.h"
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

    cgy::CreditChoreography credits;  // time unit: 50 ms of scene clock
};

}  // namespace scn
