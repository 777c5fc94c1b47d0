// The frame's matrices are made on the CPU (core/VecMath.h) in place of the fixed pipeline's
// matrix calls; the pictures stay the same only if every one equals what GL makes, to the bit.
// This test asks the driver: it needs a display (ctest runs it under xvfb-run).
#include <gtest/gtest.h>

#include <GL/glu.h>
#include <GL/glut.h>

#include <cstring>
#include <random>
#include <string>

#include "core/VecMath.h"

namespace {

std::string differences(const float* cpu) {
    float gl[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, gl);
    if (std::memcmp(cpu, gl, sizeof gl) == 0) return "";
    std::string text;
    for (int i = 0; i < 16; ++i)
        text += " " + std::to_string(cpu[i]) + (cpu[i] == gl[i] ? "=" : "/") + std::to_string(gl[i]);
    return text;
}

}  // namespace

TEST(MatrixParity, EveryCallEqualsTheDriversToTheBit) {
    int argc = 1;
    char name[] = "matrix-parity";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutCreateWindow(name);
    glMatrixMode(GL_MODELVIEW);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> any(-10.f, 10.f);
    for (int round = 0; round < 4000; ++round) {
        float m[16];
        core::identity(m);
        glLoadIdentity();
        const double e[6] = {any(random), any(random), any(random), any(random), any(random), any(random)};
        gluLookAt(e[0], e[1], e[2], e[3], e[4], e[5], 0.0, 1.0, 0.0);
        core::lookAt(m, e[0], e[1], e[2], e[3], e[4], e[5], 0.0, 1.0, 0.0);
        ASSERT_EQ(differences(m), "") << "lookAt, round " << round;
        // About each coordinate axis (built exactly) and about any axis.
        float axis[3] = {any(random), any(random), any(random)};
        const int kind = round % 4;
        for (int a = 0; a < 3; ++a)
            if (kind != 0 && a != kind - 1) axis[a] = 0.f;
        const float degrees = any(random) * 36.f;
        glRotatef(degrees, axis[0], axis[1], axis[2]);
        core::rotate(m, degrees, axis[0], axis[1], axis[2]);
        ASSERT_EQ(differences(m), "") << "rotate about axis kind " << kind << ", round " << round;
        const float t[3] = {any(random), any(random), any(random)};
        glTranslatef(t[0], t[1], t[2]);
        core::translate(m, t[0], t[1], t[2]);
        glScalef(0.3f, t[1], 0.1f);
        core::scale(m, 0.3f, t[1], 0.1f);
        ASSERT_EQ(differences(m), "") << "translate and scale, round " << round;
        const double aspect = 0.5 + std::abs(t[2]) / 5.0;
        glLoadIdentity();
        core::identity(m);
        glScalef(0.2f, 0.5f, 0.1f);
        core::scale(m, 0.2f, 0.5f, 0.1f);
        gluPerspective(45.0, aspect, 0.1, 1000.0);
        core::perspective(m, 45.0, aspect, 0.1, 1000.0);
        ASSERT_EQ(differences(m), "") << "perspective, round " << round;
    }
}
