// Pond light figures: figure table, positions from the choreographies, eye-space positions.
#include "scn/PondFigureLogic.h"

namespace scn {

bool figureShown(int i, double t, double singerStartMs, bool lightMap) {
    if (i < kFirstFigure || i > kLastFigure) return false;
    if (i < -1) return !lightMap && t < singerStartMs;
    return true;
}

PondFigure figureAt(int i, double t, const PondCast& cast) {
    PondFigure f;
    f.index = i;
    f.sizeIndex = i < 0 ? 1 : 0;
    if (i >= 0) {
        f.position = cast.dance->positionAt(i, t / 100.0);
    } else if (i == -1 && t >= cast.singerStartMs) {
        f.position = cast.singer->positionAt(0, t / 1000.0);
        f.scale = f.position.y * f.position.y + 1.f;
    } else {
        f.position = cast.single->positionAt(-1 - i, t / 1000.0);
    }
    return f;
}

void eyeSpacePosition(const float m[16], const cgy::Point& p, float out[3]) {
    for (int r = 0; r < 3; ++r) out[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
}

}  // namespace scn
