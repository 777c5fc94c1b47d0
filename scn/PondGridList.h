// Pond water grids as GL display lists, one per block of tiles.
#pragma once
#include <GL/glew.h>

#include <vector>

#include "scn/PondGridLogic.h"

namespace scn {

// Compiles each block's tiles as quads with normal +y and texture coordinates on units 0 and 1
// into consecutive display lists, the first of which it returns (0 when none could be made);
// the blocks keep their extents and give up their corners.
GLuint compileGridBlocks(std::vector<PondGridBlock>& blocks);

}  // namespace scn
