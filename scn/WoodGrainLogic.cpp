// WoodGrainLogic: ten table entries per piece of wood.
#include "scn/WoodGrainLogic.h"

namespace scn {

WoodGrain woodGrain(int k, const float* r) {
    const float* v = r + 10 * k;
    WoodGrain g;
    g.axy[0] = v[0];
    g.axy[1] = v[1];
    g.pzz[0] = v[2] * 10.f;
    g.pzz[1] = v[3] * 7.f;
    g.fzz[0] = v[4] * 5.f + 10.f;
    g.fzz[1] = v[5] * 30.f + 50.f;
    g.turnDegrees = v[6] * 2.f;
    return g;
}

}  // namespace scn
