// cgy::NimbrelCameraChoreography: the pond camera after the opening: object 0 its target, object 1's x its heading in radians.
#pragma once
#include "cgy/Choreography.h"

namespace cgy {

class NimbrelCameraChoreography : public Choreography {
public:
    // "PosA" then "PosB", eased; the heading turns from pi/2 to pi/4.
    NimbrelCameraChoreography();
};

}  // namespace cgy
