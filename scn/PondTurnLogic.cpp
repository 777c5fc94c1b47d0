// Pond wisp turning: the four-phase swing-and-rest state machine.
#include "scn/PondTurnLogic.h"

#include <algorithm>
#include <cmath>

namespace scn {

void stepTurn(bool holding, double previousMs, double nowMs, int& turnState, float& turnAngle,
              float& turnPause) {
    if (!holding) return;
    const double d = (nowMs - previousMs) / 15.0;
    const double w = std::fabs(turnAngle) * std::fabs(90.f - turnAngle) * 0.0005;
    const double step = (w * w + 1.0) * d;
    switch (turnState) {
        // Each count stops at its bound: a long frame (a jump ahead, a stalled machine) would
        // otherwise carry it far past, and the next step, growing with the square of the
        // distance from the bounds, would run off to infinity and leave the wisp unplaceable.
        case 0:
            if (turnAngle < 90.f) turnAngle = std::min(90.f, turnAngle + static_cast<float>(step));
            else turnState = 1;
            break;
        case 1:
            if (turnPause < 90.f) turnPause = std::min(90.f, turnPause + static_cast<float>(step));
            else turnState = 2;
            break;
        case 2:
            if (turnAngle > 0.f) turnAngle = std::max(0.f, turnAngle - static_cast<float>(step));
            else turnState = 3;
            break;
        case 3:
            if (turnPause > 0.f) turnPause = std::max(0.f, turnPause - static_cast<float>(step));
            else turnState = 0;
            break;
        default:
            turnState = 0;
            break;
    }
}

}  // namespace scn
