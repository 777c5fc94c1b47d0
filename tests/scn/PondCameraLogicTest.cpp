// Pond camera: the opening flight along +x, the hand-over at singerStartMs, and the fade-in.
#include <gtest/gtest.h>

#include "cgy/BlendChoreography.h"
#include "cgy/NimbrelCameraChoreography.h"
#include "scn/PondCameraLogic.h"

namespace {

constexpr double kFadeMs = 1000.0;
constexpr double kSingerMs = 50000.0;

class PondCameraTest : public ::testing::Test {
protected:
    cgy::BlendChoreography blend;
    cgy::NimbrelCameraChoreography camera;
};

}  // namespace

TEST_F(PondCameraTest, BeforeTheSingerTheEyeIsFiveBackAlongXAndTwoUp) {
    for (double t : {0.0, 1000.0, 10000.0, 49999.0}) {
        const scn::PondCamera c = scn::pondCamera(t, kFadeMs, kSingerMs, blend, camera);
        const cgy::Point b = blend.positionAt(0, t / kFadeMs / 10.0 + 0.15);
        EXPECT_FLOAT_EQ(c.target.x, b.x) << t;
        EXPECT_FLOAT_EQ(c.angle, 1.5707964f) << t;
        EXPECT_NEAR(c.eye[0], c.target.x - 5.f, 1e-5) << t;
        EXPECT_NEAR(c.eye[1], c.target.y + 2.f, 1e-6) << t;
        EXPECT_NEAR(c.eye[2], c.target.z, 1e-5) << t;
        EXPECT_FLOAT_EQ(c.centre[0], c.target.x);
        EXPECT_FLOAT_EQ(c.centre[1], c.target.y + 1.f);
    }
    // The flight closes in from far away and settles at (-4, 0, 0).
    const scn::PondCamera first = scn::pondCamera(0.0, kFadeMs, kSingerMs, blend, camera);
    const scn::PondCamera settled = scn::pondCamera(10000.0, kFadeMs, kSingerMs, blend, camera);
    EXPECT_LT(first.target.x, -10.f);
    EXPECT_FLOAT_EQ(settled.target.x, -4.f);
}

TEST_F(PondCameraTest, FromSingerStartTheCameraChoreographyLeads) {
    // At exactly singerStartMs u = -8: the camera choreography's start, heading pi/2.
    const scn::PondCamera at = scn::pondCamera(kSingerMs, kFadeMs, kSingerMs, blend, camera);
    EXPECT_FLOAT_EQ(at.target.x, -4.f);
    EXPECT_FLOAT_EQ(at.angle, 1.5707964f);
    // Late: target (0, 0, -1.7), heading pi/4, eye 5 back along (sin, 0, cos).
    const scn::PondCamera late = scn::pondCamera(80000.0, kFadeMs, kSingerMs, blend, camera);
    EXPECT_NEAR(late.target.x, 0.f, 1e-5);
    EXPECT_NEAR(late.target.z, -1.7f, 1e-5);
    EXPECT_NEAR(late.angle, 0.7853982f, 1e-6);
    EXPECT_NEAR(late.eye[0], -5.f * 0.70710678f, 1e-4);
    EXPECT_NEAR(late.eye[2], -1.7f - 5.f * 0.70710678f, 1e-4);
    // The turn starts once u reaches 0 (about 2.7 s in); at u = 1 the heading lies between the two.
    const scn::PondCamera mid = scn::pondCamera(kSingerMs + 3000.0, kFadeMs, kSingerMs, blend, camera);
    EXPECT_LT(mid.angle, 1.5707964f);
    EXPECT_GT(mid.angle, 0.7853982f);
}

TEST(PondFade, OpaqueAtZeroHalfAt500NoneFrom1000) {
    const struct {
        double t;
        double opacity;
    } cases[] = {{0.0, 1.0}, {500.0, 0.5}, {999.0, 0.001}, {1000.0, -1.0}, {60000.0, -1.0}};
    for (const auto& c : cases) EXPECT_NEAR(scn::fadeOpacity(c.t, kFadeMs), c.opacity, 1e-9) << c.t;
    EXPECT_LT(scn::fadeOpacity(0.0, 0.0), 0.0);  // no fade configured: no quad
}
