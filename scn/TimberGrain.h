// TimberGrain: the tunnel's wood baked once into a cube map, since every timber beam is the same
// cube with the same grain.
#pragma once
#include <GL/glew.h>

#include "scn/WoodGrainLogic.h"
#include "scn/WoodLook.h"

namespace scn {

// A cube map of size x size texels per face holding the colour of grain on the surface of
// glutSolidCube(2 half) (object units), in look's wood,: textureCube(map, p) at a surface point p gives its wood.
// Drawn with grainBakeProgram through a render target, or without framebuffer objects into the
// window and copied (the window's contents are cleared); mipmapped, filtered trilinear and
// anisotropic where the driver offers it. The active unit is left holding no cube map. 0 only for
// a size below 1.
GLuint bakeTimberGrain(const WoodLook& look, const WoodGrain& grain, float half, int size);

}  // namespace scn
