// Pond light figures: figure table, positions from the choreographies, eye-space positions.
#include "scn/PondFigureLogic.h"

#include "core/VecMath.h"

namespace scn {

bool figureShown(int i, double t, double singerStartMs) {
    if (i < kFirstFigure || i > kLastFigure) return false;
    if (i < -1) return t < singerStartMs;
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
    const float q[3] = {p.x, p.y, p.z};
    core::transformPoint(m, q, out);
}

}  // namespace scn
