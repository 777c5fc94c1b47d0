// Title scene logic: the box's spin/rest state machine, the progress rows' positions and the
// theme's start.
#include "scn/TitleLogic.h"

#include <cmath>

namespace scn {

void BoxSpin::step(double frameMs) {
    const float before = spinAngle;
    const float stepSize = static_cast<float>(2.0 * frameMs);
    const float x = spinPhase == 1 ? restAngle : spinAngle;
    const float speed = std::fabs(x) * std::fabs(3600.f - x) * 0.000001f;
    if (spinPhase == 0) {
        if (spinAngle < 3600.f) {
            spinAngle += (speed + 0.01f) * stepSize;
        } else {
            spinAngle = 0.f;
            ++spinCount;
            spinPhase = spinCount > 4 ? 2 : 1;
        }
    } else if (spinPhase == 1) {
        if (restAngle < 3600.f) {
            restAngle += (speed + 0.01f) * stepSize;
        } else {
            restAngle = 0.f;
            spinPhase = 0;
        }
    }
    // The pair of this turn shows from the frame the box comes within 600/7 degrees (depth above
    // 1200/7) of its farthest point, 1800 degrees. A frame that turns the box past that zone in
    // one step (a slow frame, or the first one, which starts at 1800) still shows it: the pair
    // follows the turn, not the frame rate. The wrap from 3600 back to 0 passes no far point.
    const float zone = 600.f / 7.f;
    if (spinAngle >= before && before < 1800.f + zone && spinAngle > 1800.f - zone) {
        // After the blank: a first spin's one line over the blank, then two lines a spin.
        static const int kPairs[5][2] = {{1, 0}, {2, 3}, {4, 5}, {6, 7}, {8, 9}};
        if (spinCount >= 0 && spinCount < 5) {
            upperLabel = blankLabel + kPairs[spinCount][0];
            lowerLabel = blankLabel + kPairs[spinCount][1];
        }
    }
}

float BoxSpin::depth() const { return (1800.f - std::fabs(1800.f - spinAngle)) / 10.f; }

double titleThemeStartMs(bool loaded, bool started, double now) {
    if (!loaded || started || !(now <= kTitleThemeLastStartMs)) return -1.0;
    return now > 0.0 ? now : 0.0;
}

int progressRowY(int row) { return 30 + 15 * row; }

}  // namespace scn
