// Pond water grids as GL display lists.
#pragma once
#include <GL/glew.h>

namespace scn {

// Compiles the tile grid of pondGridCorners(halfCount, tile) as quads with normal +y and texture
// coordinates on units 0 and 1; returns the display list (0 when none could be made).
GLuint compileGridList(int halfCount, float tile);

}  // namespace scn
