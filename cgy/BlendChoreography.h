// cgy::BlendChoreography: the pond camera's target during the opening flight (1 object).
#pragma once
#include "cgy/Choreography.h"

namespace cgy {

class BlendChoreography : public Choreography {
public:
    // "Far" (-100, 0, 0), then "Near" (-4, 0, 0), eased.
    BlendChoreography();
};

}  // namespace cgy
