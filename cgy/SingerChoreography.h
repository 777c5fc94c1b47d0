// cgy::SingerChoreography: the singing face rising out of the pond (1 object).
#pragma once
#include "cgy/Choreography.h"

namespace cgy {

class SingerChoreography : public Choreography {
public:
    // "Underwater" (-1, -1, -2.8), then "Visible" (-1, 1.5, -2.8), eased.
    SingerChoreography();
};

}  // namespace cgy
