// PondColumnLogic: a light's column from the look, the face's from its size and breath.
#include "scn/PondColumnLogic.h"

#include <algorithm>

namespace scn {

WaterColumn waterColumn(const PondFigure& f, float coreRadius, float ohFactor, const float gold[3],
                        const ColumnLook& look) {
    WaterColumn c{};
    c.mirror[0] = static_cast<float>(f.position.x);
    c.mirror[1] = -static_cast<float>(f.position.y);
    c.mirror[2] = static_cast<float>(f.position.z);
    if (showsFace(f)) {
        const float breath = 1.f + look.faceBreath * std::max(0.f, ohFactor - 1.f);
        // No narrower than a light's: a thin line would only flicker.
        c.column[0] = std::max(look.halfWidth, look.faceHalfWidth * coreRadius);
        c.column[1] = look.faceReach * (2.f * static_cast<float>(f.position.y) - coreRadius);
        c.column[2] = look.faceDown * coreRadius * breath;
        c.column[3] = look.faceStrength * breath;
        for (int k = 0; k < 3; ++k) c.colour[k] = look.faceColour[k];
    } else {
        c.column[0] = look.halfWidth;
        c.column[1] = look.up;
        c.column[2] = look.down;
        c.column[3] = look.strength;
        for (int k = 0; k < 3; ++k) c.colour[k] = gold[k];
    }
    return c;
}

}  // namespace scn
