// Projection: the window's perspective, made on the CPU (core/VecMath.h) and kept, so that no
// frame reads a matrix back from GL.
#pragma once

namespace render {

// Makes the window's projection for width x height pixels (a height of 0 counts as 1): a
// 45-degree vertical field of view, near 0.1 and far 1000 eye units; loads it into GL's
// projection matrix and leaves the model-view matrix mode current (main thread, context).
void setWindowProjection(int width, int height);

// The window's projection last made (column-major; the identity before the first).
const float* windowProjection();

}  // namespace render
