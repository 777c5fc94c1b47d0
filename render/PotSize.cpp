// Power-of-two sizes and coverage rectangles for text textures.
#include "render/PotSize.h"

namespace render {

int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

void coverageRect(int w, int h, float rect[4]) {
    rect[0] = 0.f;
    rect[1] = 0.f;
    rect[2] = static_cast<float>(w) / static_cast<float>(nextPowerOfTwo(w));
    rect[3] = static_cast<float>(h) / static_cast<float>(nextPowerOfTwo(h));
}

}  // namespace render
