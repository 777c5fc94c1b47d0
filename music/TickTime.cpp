// Tick-to-millisecond conversion over the tempo changes of a note track.
#include "music/TickTime.h"

// Sums whole segments between consecutive changes until the tick lies inside one. Example:
// division 480 and 500000 us a quarter from tick 0 give, for tick 960, 500000*960/480000 = 1000
// ms.
double ticksToMs(int tick, const TempoChange* changes, int changeCount, int division) {
    if (changeCount <= 0) return 0.0;
    const double scale = double(division) * 1000.0;  // ticks*us -> ms
    double elapsed = 0.0;
    for (int k = 0; k + 1 < changeCount; ++k) {
        const TempoChange& here = changes[k];
        const TempoChange& next = changes[k + 1];
        if (tick <= next.tick)
            return elapsed + double(here.microsecondsPerQuarter) * (double(tick) - here.tick) / scale;
        elapsed += double(here.microsecondsPerQuarter) * (double(next.tick) - here.tick) / scale;
    }
    // Past the final change, the last tempo runs on without end.
    const TempoChange& last = changes[changeCount - 1];
    return elapsed + double(last.microsecondsPerQuarter) * (double(tick) - last.tick) / scale;
}
