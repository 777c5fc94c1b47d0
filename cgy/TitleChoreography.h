// cgy::TitleChoreography: the title picture's climb out of the centre (title scene, 1 object).
#pragma once
#include "cgy/Choreography.h"

namespace cgy {

class TitleChoreography : public Choreography {
public:
    // "Center" (0, 0, 0), then "Top" (0, -170, 0), eased.
    TitleChoreography();
};

}  // namespace cgy
