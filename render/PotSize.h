// Power-of-two texture sizes for rendered text, and the rectangle the text covers.
#pragma once

namespace render {

// Smallest power of two not below n (1 for n <= 1).
int nextPowerOfTwo(int n);

// Rectangle (0, 0, w / W, h / H) of a w x h image in its power-of-two texture W x H.
void coverageRect(int w, int h, float rect[4]);

}  // namespace render
