// Uniform lookups that need no GL context: a scene whose program failed to build holds 0.
#include <gtest/gtest.h>

#include <string>

#include "render/Shaders.h"

// A program that did not build (0) answers -1 for every name without a "w> " line: the start-up
// has already reported the failed program once.
TEST(Shaders, ProgramZeroHasNoUniformsAndSaysNothing) {
    for (const char* name : {"Frequency", "BaseColor", ""}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(uniformLocation(0, name), -1) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
    }
}
