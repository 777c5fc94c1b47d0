// cgy::SingleChoreography: the wisp (object 0) and its trail of sparks (objects 1..19) over the pond; times in seconds.
#pragma once
#include "cgy/Choreography.h"

namespace cgy {

class SingleChoreography : public Choreography {
public:
    // Sixteen states from "Left-outside" to "Dancing"; object k trails object 0 by 0.01 k.
    SingleChoreography();

    static constexpr int kObjects = 20;
    static constexpr double kTrailDelay = 0.01;
};

}  // namespace cgy
