// The texel-to-surface mapping the timber's grain is baked with: looking the point up as a
// direction, the way OpenGL selects a cube-map face, must land on the same face and texel.
#include <gtest/gtest.h>

#include <cmath>

#include "scn/TimberGrainLogic.h"

namespace {

// OpenGL's cube-map face selection and face coordinates for direction r (major axis, sc, tc).
void lookUp(const float r[3], int& face, float& s, float& t) {
    const float ax = std::fabs(r[0]), ay = std::fabs(r[1]), az = std::fabs(r[2]);
    float sc, tc, ma;
    if (ax >= ay && ax >= az) {
        face = r[0] > 0 ? 0 : 1;
        sc = r[0] > 0 ? -r[2] : r[2];
        tc = -r[1];
        ma = ax;
    } else if (ay >= az) {
        face = r[1] > 0 ? 2 : 3;
        sc = r[0];
        tc = r[1] > 0 ? r[2] : -r[2];
        ma = ay;
    } else {
        face = r[2] > 0 ? 4 : 5;
        sc = r[2] > 0 ? r[0] : -r[0];
        tc = -r[1];
        ma = az;
    }
    s = (sc / ma + 1.f) / 2.f;
    t = (tc / ma + 1.f) / 2.f;
}

TEST(TimberGrainLogic, EveryTexelShowsThePointThatLooksItUp) {
    const float st[] = {0.0625f, 0.3f, 0.5f, 0.77f, 0.9375f};
    for (int face = 0; face < 6; ++face) {
        for (float s : st) {
            for (float t : st) {
                float p[3];
                scn::cubeFacePoint(face, s, t, 0.15f, p);
                // On the cube's surface: the largest coordinate is the half-edge.
                const float m = std::fmax(std::fabs(p[0]), std::fmax(std::fabs(p[1]), std::fabs(p[2])));
                EXPECT_FLOAT_EQ(m, 0.15f);
                int gotFace;
                float gotS, gotT;
                lookUp(p, gotFace, gotS, gotT);
                EXPECT_EQ(gotFace, face) << s << " " << t;
                EXPECT_NEAR(gotS, s, 1e-6f) << face;
                EXPECT_NEAR(gotT, t, 1e-6f) << face;
            }
        }
    }
}

TEST(TimberGrainLogic, UnknownFaceGivesTheOrigin) {
    float p[3] = {1.f, 1.f, 1.f};
    scn::cubeFacePoint(6, 0.5f, 0.5f, 0.15f, p);
    EXPECT_EQ(p[0], 0.f);
    EXPECT_EQ(p[1], 0.f);
    EXPECT_EQ(p[2], 0.f);
}

}  // namespace
