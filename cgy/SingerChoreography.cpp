// cgy::SingerChoreography: builds its fixed chain of states.
#include "cgy/SingerChoreography.h"

namespace cgy {

SingerChoreography::SingerChoreography() {
    setName("SingerChoreography");
    setObjectCount(1);
    State* s = newState("Underwater");
    s->setPosition(0, Point(-1.f, -1.f, -2.8f));
    appendState(s);

    s = newState("Visible");
    s->setPosition(0, Point(-1.f, 1.5f, -2.8f));
    s->buildPaths(nullptr, 100.f);
    s->buildTimes(true);
    appendState(s);
}

}  // namespace cgy
