// PondColumnLogic: the column a light draws on the rippled water (its glow in the light map), for
// each figure that lights the pond, without GL.
#pragma once
#include "scn/PondFigureLogic.h"

namespace scn {

// How the lights' columns look: a dancer's or the wisp's in world units at the light, the face's
// in its radii, pale, growing as it sings.
struct ColumnLook {
    float halfWidth = 0.36f;  // on either side of the mirror image
    float up = 0.45f;         // reach up the picture from the mirror image
    float down = 1.25f;       // and down, towards the viewer
    float strength = 1.f;     // opacity of its glow
    float faceColour[3] = {0.78f, 0.8f, 0.88f};
    float faceHalfWidth = 0.6f;  // face radii
    float faceReach = 0.9f;  // share of the way up from the mirror image to the face's chin
    float faceDown = 2.4f;
    float faceStrength = 1.8f;
    float faceBreath = 0.5f;  // the face's column: its strength and reach grow by this share per
                              // unit of "OhFactor" above 1
};

// A column as lightmap.vert and .frag take it, and where it stands.
struct WaterColumn {
    float column[4];     // "Column": half width, reach up, reach down (world units), strength
    float colour[3];     // "Colour"
    float mirror[3];     // the light's mirror image under the water (y = 0), world units
};

// The column under figure f (one that casts light) of core radius coreRadius: the face's (showsFace)
// pale, reaching from below its mirror image most of the way up to its chin (the face floats
// high: its mirror image lies below the picture, the water under it on screen is far behind it),
// its width (never below a light's) and lower reach scaled by its radius, its strength and lower
// reach by ohFactor; any other the look's in the light's colour gold.
WaterColumn waterColumn(const PondFigure& f, float coreRadius, float ohFactor, const float gold[3],
                        const ColumnLook& look);

}  // namespace scn
