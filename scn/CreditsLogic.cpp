// CreditsLogic: when the credits' music fades out.
#include "scn/CreditsLogic.h"

namespace scn {

bool creditsFadeDue(double previous, double now) {
    const double fadeStart = kCreditsMs - kCreditsFadeMs;
    return previous < fadeStart && now >= fadeStart;
}

}  // namespace scn
