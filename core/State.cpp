// Definitions of the process-wide demo state declared in State.h, and the random table's filler.
#include "core/State.h"

#include "core/Rand15.h"

int windowWidth = 0;
int windowHeight = 0;
double windowAspect() {
    return static_cast<double>(windowWidth) / (windowHeight > 0 ? windowHeight : 1);
}

float randomTable[kRandomTableSize];

void fillRandomTable() {
    core::Rand15 rng;  // own generator: the dance choreography draws from another one
    for (int run = 0; run < kRandomTableSize; run += 10)
        for (int i = run; i < run + 10; ++i)
            randomTable[i] = static_cast<float>(2.0 * rng.next() / 32767.0 - 1.0);
}
