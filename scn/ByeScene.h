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
    // Places the 25 lines for the scene clock now (ms).
    void update(double previous, double now) override;
    void draw() override;
    void stop() override {}

    cgy::CreditChoreography credits;  // time unit: 50 ms of scene clock

    // Credit line k's (0..24) offset from the window's centre at the last update (overlay units,
    // y down).
    const cgy::Point& lineOffset(int k) const { return lineAt_[k]; }

private:
    cgy::Point lineAt_[25];  // each line's offset from the centre, pixels
};

}  // namespace scn
