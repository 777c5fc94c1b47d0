// cgy::NimbrelCameraChoreography: builds its fixed chain of states.
#include "cgy/NimbrelCameraChoreography.h"

namespace cgy {

NimbrelCameraChoreography::NimbrelCameraChoreography() {
    setName("NimbrelCameraChoreography");
    setObjectCount(2);
    State* s = newState("PosA");
    s->setPosition(0, Point(-4.f, 0.f, 0.f));
    // Object 1 is interpolated like a position, so its x turns from pi/2 to pi/4 while its y goes
    // from 2 to 0.
    s->setPosition(1, Point(1.5707964f, 2.f, 0.f));
    appendState(s);

    s = newState("PosB");
    s->setPosition(0, Point(0.f, 0.f, -1.7f));
    s->setPosition(1, Point(0.7853982f, 0.f, 0.f));
    // Each object's path length comes from its own distance: about 4.35 units for object 0 and
    // about 2.15 for object 1.
    s->buildPaths(nullptr, 100.f);
    s->buildTimes(true);
    appendState(s);
}

}  // namespace cgy
