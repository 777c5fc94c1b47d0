// View-volume tests: spheres and boxes against the clip volume of a perspective view.
#include <gtest/gtest.h>

#include "core/VecMath.h"
#include "scn/ViewCullLogic.h"

namespace {

// gluPerspective(90 degrees, aspect 1, near 1, far 10), column-major.
const float kPerspective90[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -11.f / 9.f, -1, 0, 0, -20.f / 9.f, 0};

}  // namespace

TEST(ViewCull, SphereOutsideTheViewVolumeOnlyWhenWhollyOutside) {
    struct Case {
        float x, y, z, scale, radius;
        bool outside;
    };
    // The frustum's side planes at z = -5 lie at x, y = +-5, 1/sqrt(2) per unit away.
    const Case cases[] = {
        {0, 0, -5, 1, 1, false},     // in front of the eye
        {0, 0, 3, 1, 1, true},       // behind the eye
        {0, 0, -0.5f, 1, 1, false},  // reaching through the near plane
        {7, 0, -5, 1, 1, true},      // right of the view, 1.41 from its plane
        {6, 0, -5, 1, 1, false},     // overlapping the right plane
        {0, -7, -5, 1, 1, true},     // below
        {0, 0, -12, 1, 1, true},     // beyond the far plane
        {0, 0, -10.5f, 1, 1, false}, // reaching back through it
        {7, 0, -5, 0.1f, 10, true},  // model scale inside the matrix: radius in local units
        {7, 0, -5, 0.1f, 15, false},
    };
    for (const Case& c : cases) {
        const float model[16] = {c.scale, 0, 0, 0, 0, c.scale, 0, 0, 0, 0, c.scale, 0, c.x, c.y, c.z, 1};
        float clip[16];
        core::multiplyMatrices(kPerspective90, model, clip);
        EXPECT_EQ(scn::sphereOutsideClip(clip, c.radius), c.outside)
            << "centre (" << c.x << ", " << c.y << ", " << c.z << ") radius " << c.radius;
    }
    const float zero[16] = {};
    EXPECT_FALSE(scn::sphereOutsideClip(zero, 1.f));
}

TEST(ViewCull, BoxOutsideOnlyWhenWhollyBeyondOnePlane) {
    struct Case {
        float lo[3], hi[3];
        bool outside;
    };
    // Eye at the origin looking down -z; at z = -5 the view spans x, y = -5..5.
    const Case cases[] = {
        {{-1, -1, -6}, {1, 1, -4}, false},      // straight ahead
        {{-1, -1, 1}, {1, 1, 3}, true},         // behind the eye
        {{-1, -1, -2}, {1, 1, 2}, false},       // round the eye
        {{6, -1, -5}, {8, 1, -4}, true},        // right of the view
        {{4, -1, -5}, {8, 1, -4}, false},       // reaching into it
        {{-100, -0.1f, -3}, {100, 0.1f, -2}, false},  // a wide slab across the view
        {{-1, -1, -14}, {1, 1, -11}, true},     // beyond the far plane
        // Near the edge where the right and top planes meet: beyond them, or reaching in.
        {{5.5f, 5.5f, -5.2f}, {6, 6, -5}, true},
        {{4.9f, 4.9f, -5.1f}, {5.6f, 5.6f, -5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scn::boxOutsideClip(kPerspective90, c.lo, c.hi), c.outside)
            << "box x " << c.lo[0] << ".." << c.hi[0] << " z " << c.lo[2] << ".." << c.hi[2];
    }
}
