// Power-of-two texture sizes for rendered text, and the rectangle the text covers.
#pragma once

namespace render {

// Largest power of two an int holds (2^30).
constexpr int kLargestPowerOfTwo = 1 << 30;

// Smallest power of two not below n (1 for n <= 1); 0 when n exceeds kLargestPowerOfTwo, as no
// int power of two fits it.
int nextPowerOfTwo(int n);

// Rectangle (0, 0, w / W, h / H) of a w x h image in its power-of-two texture W x H; a side without
// a power of two (see nextPowerOfTwo) covers 0.
void coverageRect(int w, int h, float rect[4]);

}  // namespace render
