// ByeScene: the credits roll, its lines over black, each 1.5 s behind the one before, with the
// farewell music.
#pragma once
#include <string>
#include <vector>

#include "cgy/CreditChoreography.h"
#include "scn/Scene.h"
#include "scn/SceneConfigLogic.h"

namespace scn {

class ByeScene : public Scene {
public:
    // The lines are labels firstLabel .. firstLabel + lineCount - 1, top to bottom.
    ByeScene(const CreditsConfig& config, int firstLabel, int lineCount);
    // Loader thread: the farewell music. A missing or damaged file gives one "w> " line and
    // silent credits; never fails (always 0).
    int load(std::string& message) override;
    int initGL() override { return 0; }
    // Plays the music once from its start, when it loaded.
    void start() override;
    // Places the lines for the scene clock now (ms); fades the music out over the last
    // kCreditsFadeMs of the roll.
    void update(double previous, double now) override;
    void draw() override;
    // The roll is overlay text alone.
    bool drawsPicture() const override { return false; }
    // Halts the music.
    void stop() override;

    const CreditsConfig config;  // the farewell's file; empty: silent credits
    cgy::CreditChoreography credits;  // time unit: 50 ms of scene clock

    // Credit line k's (0 .. lineCount - 1) offset from the window's centre at the last update
    // (overlay units, y down).
    const cgy::Point& lineOffset(int k) const { return lineAt_[k]; }

private:
    int music = -1;                  // sound handle; -1 none
    const int firstLabel_;           // line 0's label
    std::vector<cgy::Point> lineAt_;  // each line's offset from the centre, pixels
};

}  // namespace scn
