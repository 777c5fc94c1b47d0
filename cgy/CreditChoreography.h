// cgy::CreditChoreography: the credit lines' way from below the screen, through the middle, to above it (1 object).
#pragma once
#include "cgy/Choreography.h"

namespace cgy {

class CreditChoreography : public Choreography {
public:
    // "Below-bottom", "Bottom", "Top", "Above-top"; the outer moves eased with base 1, factor 0.0001.
    CreditChoreography();
};

}  // namespace cgy
