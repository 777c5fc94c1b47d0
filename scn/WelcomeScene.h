// WelcomeScene: the title picture gliding up, the loader's progress lines and the spinning wooden box.
#pragma once
#include "cgy/TitleChoreography.h"
#include "scn/Scene.h"
#include "scn/TitleLogic.h"

namespace scn {

class WelcomeScene : public Scene {
public:
    WelcomeScene();
    int load(std::string& message) override { return 0; }
    int initGL() override { return 0; }
    void start() override;
    void render(double previous, double now) override;
    void stop() override {}

    cgy::TitleChoreography title;  // the picture's glide, starting 0.05 units (2.5 s) late
    BoxSpin box;                   // survives stop and start
};

}  // namespace scn
