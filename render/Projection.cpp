// Projection: the window's perspective.
#include "render/Projection.h"

#include <GL/glew.h>

#include "core/VecMath.h"

namespace render {

namespace {
float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}  // namespace

void setWindowProjection(int width, int height) {
    if (height == 0) height = 1;
    core::identity(projection);
    // The aspect as the window's sides divide in single precision.
    core::perspective(projection, 45.0, static_cast<float>(width) / static_cast<float>(height), 0.1,
                      1000.0);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}

const float* windowProjection() { return projection; }

}  // namespace render
