// cgy::BlendChoreography: builds its fixed chain of states.
#include "cgy/BlendChoreography.h"

namespace cgy {

BlendChoreography::BlendChoreography() {
    setName("BlendChoreography");
    setObjectCount(1);
    State* s = newState("Far");
    s->setPosition(0, Point(-100.f, 0.f, 0.f));
    appendState(s);

    s = newState("Near");
    s->setPosition(0, Point(-4.f, 0.f, 0.f));
    s->buildPaths(nullptr, 100.f);
    s->buildTimes(true);
    appendState(s);
}

}  // namespace cgy
