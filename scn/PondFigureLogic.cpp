// Pond light figures: figure table, positions from the choreographies, eye-space positions.
#include "scn/PondFigureLogic.h"

#include "core/VecMath.h"

namespace scn {

bool figureShown(int i, double t, double singerStartMs) {
    // Any index outside -20..29 is never shown, whatever the time.
    if (i < kFirstFigure || i > kLastFigure) return false;
    // Trail figures vanish from singerStartMs on; the wisp and the dancers pass at any t.
    return figureKind(i) != FigureKind::Trail || t < singerStartMs;
}

PondFigure figureAt(int i, double t, const PondCast& cast) {
    PondFigure f;
    f.index = i;
    const FigureKind kind = figureKind(i);
    f.sizeIndex = kind == FigureKind::Dancer ? 0 : 1;
    if (kind == FigureKind::Dancer) {
        // The dance clock runs in tenths of a second: t = 2500 ms reads 25.
        f.position = cast.dance->positionAt(i, t / 100.0);
    } else if (kind == FigureKind::Wisp && t >= cast.singerStartMs) {
        f.position = cast.singer->positionAt(0, t / 1000.0);
        // At height 0.5 the scale is 1.25; at height 0 it stays 1, so showsFace is false there.
        f.scale = f.position.y * f.position.y + 1.f;
    } else {
        // This branch also places the wisp before singerStartMs: figure -1 reads entry 0 of
        // single, -2 entry 1 and -20 entry 19.
        f.position = cast.single->positionAt(kWispFigure - i, t / 1000.0);  // 0 the wisp
    }
    return f;
}

void eyeSpacePosition(const float m[16], const cgy::Point& p, float out[3]) {
    const float q[3] = {p.x, p.y, p.z};
    core::transformPoint(m, q, out);
}

}  // namespace scn
