// Power-of-two sizes and coverage rectangles for text textures.
#include "render/PotSize.h"

namespace render {

namespace {

// w / W, or 0 when there is no power of two W for w.
float covered(int w) {
    const int pot = nextPowerOfTwo(w);
    return pot > 0 ? static_cast<float>(w) / static_cast<float>(pot) : 0.f;
}

}  // namespace

int nextPowerOfTwo(int n) {
    if (n > kLargestPowerOfTwo) return 0;
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

void coverageRect(int w, int h, float rect[4]) {
    rect[0] = 0.f;
    rect[1] = 0.f;
    rect[2] = covered(w);
    rect[3] = covered(h);
}

}  // namespace render
