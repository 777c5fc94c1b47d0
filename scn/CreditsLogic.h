// CreditsLogic: the credits' clock: how long they roll and when their music fades out.
#pragma once

namespace scn {

// The credits roll for this long (ms of scene clock); the timeline leaves them once the scene
// clock has passed it.
constexpr double kCreditsMs = 50000.0;
// The farewell music fades out over the credits' last kCreditsFadeMs (ms), ending with them.
constexpr int kCreditsFadeMs = 4000;

// Whether the fade-out begins in the step of the scene clock from previous to now (ms): true
// once, in the step that reaches kCreditsMs - kCreditsFadeMs.
bool creditsFadeDue(double previous, double now);

}  // namespace scn
