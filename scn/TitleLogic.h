// Title scene logic without GL: the wooden box's spin and rest cycle, the progress rows and when
// the title's theme starts.
#pragma once
#include "core/SceneId.h"

namespace scn {

// The labels the title draws ahead of its box's own: the picture, then a line per loader
// progress row (the loader started, the audio opened, each scene loaded), then "READY TO GO".
constexpr int kTitlePictureLabel = 0;
constexpr int kFirstProgressLabel = 1;
constexpr int kProgressRows = 2 + static_cast<int>(core::kSceneCount);
constexpr int kReadyLabel = kFirstProgressLabel + kProgressRows;

// The box's spin state, advanced by Euler steps of the frame time.
struct BoxSpin {
    // blank: the number of the box's blank label; the pair texts follow it, a pair per spin.
    explicit BoxSpin(int blank = 10) : upperLabel(blank), lowerLabel(blank), blankLabel(blank) {}

    int upperLabel;            // label on the upper half of the box's front
    int lowerLabel;            // label on the lower half
    int blankLabel;            // the box's first label: blank, then the pairs
    int spinCount = 0;         // completed spins
    int spinPhase = 0;         // 0 spinning, 1 resting, 2 finished
    float spinAngle = 1800.f;  // degrees; 1800 is the farthest point
    float restAngle = 0.f;     // degrees of the rest between two spins (not drawn)

    // One frame of frameMs milliseconds: advances the angles, then picks the label pair for
    // the current spin when this frame's turn reached or passed the far zone (depth above
    // 1200/7), so every pair shows once per turn at any frame rate.
    void step(double frameMs);
    // How far the box is pushed away: 0 at 0 and 3600 degrees, 180 at 1800.
    float depth() const;
};

// The title's theme is laid on the title's clock: its ms t plays at t ms of the title, so that it
// has faded to silence at kTitleThemeEndMs, the title's end, where the tunnel's music starts.
constexpr double kTitleThemeEndMs = 32000.0;
// Past this ms of the title only the theme's fade would be left to hear: it starts no later.
constexpr double kTitleThemeLastStartMs = 28000.0;

// Where the theme starts in the step of the title's clock that reaches now (ms): ms into the
// piece, or -1 when it does not start in this step. It starts once a start of the title
// (started: it already did), in the first step it is loaded in (live, the loader opens the sound
// device and loads it while the title runs), from now, so that it keeps to the title's clock;
// never past kTitleThemeLastStartMs.
double titleThemeStartMs(bool loaded, bool started, double now);

// Top of progress row `row` (0 = first line "random table init done", 6 = "READY TO GO"),
// in overlay pixels from the window's top.
int progressRowY(int row);

}  // namespace scn
