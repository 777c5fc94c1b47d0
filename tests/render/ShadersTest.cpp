// Typed uniform handles without a GL context: a handle of none, or a program never built, sets
// nothing and calls no GL function (there is none to call here).
#include <gtest/gtest.h>

#include "render/Shaders.h"

TEST(Shaders, HandleOfNoneSetsNothing) {
    testing::internal::CaptureStderr();
    render::set(render::FloatUniform{}, 1.f);
    render::set(render::Mat4Uniform{}, nullptr);
    render::set(render::Sampler2DUniform{}, kUnitOverlay);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(render::programLinked(render::ProgramRef{}));
    EXPECT_FALSE(render::programLinked(render::programNamed("waterProgram")));  // not built here
}
