// TimberGrain: the tunnel's wood baked once into a cube map, since every timber beam is the same
// cube with the same grain.
#pragma once
#include <GL/glew.h>

#include "scn/WoodGrainLogic.h"

namespace scn {

// A cube map of size x size texels per face, bound to the active unit, holding the colour of
// grain on the surface of glutSolidCube(2 half) (object units): textureCube(map, p) at a surface
// point p gives its wood. Drawn with grainBakeProgram through a render target; 0 when the
// driver has no framebuffer objects (the timber is then drawn plain).
GLuint bakeTimberGrain(const WoodGrain& grain, float half, int size);

}  // namespace scn
