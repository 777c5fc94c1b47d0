// LabelManager: window size, projection and the registered labels.
#include "render/LabelManager.h"

namespace lbl {

LabelManager::LabelManager(int width, int height, unsigned (&textures)[64], int (&sizes)[64][2],
                           float (&rects)[64][4])
    : width(width), height(height), textures(textures), sizes(sizes), rects(rects) {}

void LabelManager::setProjection(const float m[16]) {
    for (int i = 0; i < 16; ++i) projection[i] = m[i];
}

}  // namespace lbl
