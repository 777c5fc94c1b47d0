// The cube-map face orientation of OpenGL: a direction r selects the face of its major axis ma
// and s = (sc / |ma| + 1) / 2, t = (tc / |ma| + 1) / 2 with (sc, tc) per face as below; the
// inverse, scaled to the cube's surface, is the point a texel shows.
#include "scn/TimberGrainLogic.h"

namespace scn {

void cubeFacePoint(int face, float s, float t, float half, float out[3]) {
    const float sc = 2.f * s - 1.f;
    const float tc = 2.f * t - 1.f;
    float r[3] = {0.f, 0.f, 0.f};
    switch (face) {
        case 0: r[0] = 1.f; r[1] = -tc; r[2] = -sc; break;   // +x: sc = -rz, tc = -ry
        case 1: r[0] = -1.f; r[1] = -tc; r[2] = sc; break;   // -x: sc = +rz, tc = -ry
        case 2: r[0] = sc; r[1] = 1.f; r[2] = tc; break;     // +y: sc = +rx, tc = +rz
        case 3: r[0] = sc; r[1] = -1.f; r[2] = -tc; break;   // -y: sc = +rx, tc = -rz
        case 4: r[0] = sc; r[1] = -tc; r[2] = 1.f; break;    // +z: sc = +rx, tc = -ry
        case 5: r[0] = -sc; r[1] = -tc; r[2] = -1.f; break;  // -z: sc = -rx, tc = -ry
        default: break;
    }
    for (int k = 0; k < 3; ++k) out[k] = r[k] * half;
}

}  // namespace scn
