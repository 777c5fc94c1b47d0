// PondDiscLogic: the outline of a light's glow disc on the water, without GL.
#pragma once
#include <vector>

namespace scn {

// A point in the water plane (y = 0), in disc radii from the disc's centre.
struct DiscPoint {
    float x, z;
};

// The rim of a unit disc lying in the water plane: segments points (at least 8, a multiple of 8
// so that the axes and the diagonals carry a point) at equal angles, the first on +x. A triangle
// fan from the centre through them and back to the first is the whole disc.
std::vector<DiscPoint> waterDiscRim(int segments);

}  // namespace scn
