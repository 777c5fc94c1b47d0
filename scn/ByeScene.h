// ByeScene: the credits roll, 25 lines over black, each 1.5 s behind the one before, with the
// farewell music.
#pragma once
#include <string>

#include "cgy/CreditChoreography.h"
#include "scn/Scene.h"
#include "scn/SceneConfigLogic.h"

namespace scn {

class ByeScene : public Scene {
public:
    explicit ByeScene(const CreditsConfig& config = CreditsConfig());
    // Loader thread: the farewell music. A missing or damaged file gives one "w> " line and
    // silent credits; never fails (always 0).
    int load(std::string& message) override;
    int initGL() override { return 0; }
    // Plays the music once from its start, when it loaded.
    void start() override;
    // Places the 25 lines for the scene clock now (ms); fades the music out over the last
    // kCreditsFadeMs of the roll.
    void update(double previous, double now) override;
    void draw() override;
    // Halts the music.
    void stop() override;

    const CreditsConfig config;  // the farewell's file; empty: silent credits
    cgy::CreditChoreography credits;  // time unit: 50 ms of scene clock

    // Credit line k's (0..24) offset from the window's centre at the last update (overlay units,
    // y down).
    const cgy::Point& lineOffset(int k) const { return lineAt_[k]; }

private:
    int music = -1;          // sound handle; -1 none
    cgy::Point lineAt_[25];  // each line's offset from the centre, pixels
};

}  // namespace scn
