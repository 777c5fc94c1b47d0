// The random table: the same 100000 values on every run, whatever the loader thread draws.
#include "runtime/RandomTable.h"

#include "cgy/Rand15.h"
#include "runtime/Globals.h"

void fillRandomTable() {
    cgy::Rand15 rng;  // own generator: the dance choreography draws from another one
    for (int run = 0; run < kRandomTableSize; run += 10)
        for (int i = run; i < run + 10; ++i)
            randomTable[i] = static_cast<float>(2.0 * rng.next() / 32767.0 - 1.0);
}
