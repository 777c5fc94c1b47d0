// Pond wisp turning without GL: a quarter turn one way, a rest, back, a rest, while it holds.
#pragma once

namespace scn {

// One frame of the turning (times in ms, angles in degrees). Only while holding: the step is
// (g + 1) (now - previous) / 15 with g = (|angle| |90 - angle| 0.0005)^2; state 0 turns the angle
// up to 90, 1 counts the pause up to 90, 2 turns back to 0, 3 counts the pause back to 0, each
// state handing over to the next once its bound is reached (a count stops at its bound, however
// long the frame). Nothing changes while not holding.
void stepTurn(bool holding, double previousMs, double nowMs, int& turnState, float& turnAngle,
              float& turnPause);

}  // namespace scn
