// The lights' columns on the water: standing at each light's mirror image, a light's taller than
// wide and gold, the face's pale, reaching up towards its chin, sized by its radius and growing as
// it sings.
#include <gtest/gtest.h>

#include "scn/PondColumnLogic.h"
#include "scn/PondLook.h"

namespace {

scn::PondFigure figure(int index, float x, float y, float z, float scale, int sizeIndex) {
    scn::PondFigure f;
    f.index = index;
    f.position = cgy::Point(x, y, z);
    f.scale = scale;
    f.sizeIndex = sizeIndex;
    return f;
}

float height(const scn::WaterColumn& c) { return c.column[1] + c.column[2]; }
float width(const scn::WaterColumn& c) { return 2.f * c.column[0]; }

}  // namespace

TEST(PondColumn, ALightsColumnStandsAtItsMirrorImageTallerThanWideInItsGold) {
    const scn::PondLook look;
    const scn::PondFigure lights[] = {
        figure(3, 2.f, 0.7f, -1.f, 1.f, 0),             // a dancer
        figure(scn::kWispFigure, 5.f, 0.4f, 0.5f, 1.f, 1),  // the wisp (scale 1: no face)
    };
    for (const scn::PondFigure& f : lights) {
        const scn::WaterColumn c = scn::waterColumn(f, 0.1f, 2.f, look.moonColour, look.columns);
        EXPECT_FLOAT_EQ(c.mirror[0], f.position.x);
        EXPECT_FLOAT_EQ(c.mirror[1], -f.position.y);
        EXPECT_FLOAT_EQ(c.mirror[2], f.position.z);
        // The ripples lengthen it further; it starts at least twice as tall as wide, reaching
        // further towards the viewer than away.
        EXPECT_GE(height(c), 2.f * width(c)) << f.index;
        EXPECT_GT(c.column[2], c.column[1]) << f.index;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(c.colour[k], look.moonColour[k]);
        EXPECT_GT(c.column[3], 0.f);
    }
}

TEST(PondColumn, TheFacesColumnIsPaleFollowsItsRadiusAndSwellsAsItSings) {
    const scn::PondLook look;
    const scn::PondFigure face = figure(scn::kWispFigure, 4.f, 1.2f, 0.f, 2.44f, 1);
    const scn::WaterColumn rest = scn::waterColumn(face, 0.7f, 1.f, look.moonColour, look.columns);
    const scn::WaterColumn large = scn::waterColumn(face, 1.4f, 1.f, look.moonColour, look.columns);
    const scn::WaterColumn singing = scn::waterColumn(face, 0.7f, 2.f, look.moonColour, look.columns);
    const scn::WaterColumn small = scn::waterColumn(face, 0.05f, 1.f, look.moonColour, look.columns);
    // Pale: its blue as high as its red, where the lights' gold has none.
    EXPECT_GT(rest.colour[2], 0.8f * rest.colour[0]);
    EXPECT_FLOAT_EQ(rest.mirror[1], -1.2f);
    // Up from the mirror image (1.2 under the water) past its foot, not to its chin (1.2 - 0.7).
    EXPECT_GT(rest.column[1], 1.2f);
    EXPECT_LT(rest.column[1], 2.f * 1.2f - 0.7f);
    // A small face (as it rises) keeps a light's width.
    EXPECT_EQ(small.column[0], look.columns.halfWidth);
    EXPECT_GE(height(rest), 2.f * width(rest));
    for (int k : {0, 2}) EXPECT_NEAR(large.column[k], 2.f * rest.column[k], 1e-6f);
    EXPECT_GT(singing.column[3], rest.column[3]);
    EXPECT_GT(singing.column[2], rest.column[2]);
    EXPECT_EQ(singing.column[0], rest.column[0]);  // as wide: it lengthens and brightens
    // Below rest (never reached) it does not shrink.
    const scn::WaterColumn under = scn::waterColumn(face, 0.7f, 0.5f, look.moonColour, look.columns);
    EXPECT_EQ(under.column[3], rest.column[3]);
}
