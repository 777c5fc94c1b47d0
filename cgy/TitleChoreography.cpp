// cgy::TitleChoreography: builds its fixed chain of states.
#include "cgy/TitleChoreography.h"

namespace cgy {

TitleChoreography::TitleChoreography() {
    setName("TitleChoreography");
    setObjectCount(1);
    State* s = newState("Center");
    s->setPosition(0, Point(0.f, 0.f, 0.f));
    appendState(s);

    s = newState("Top");
    s->setPosition(0, Point(0.f, -170.f, 0.f));
    s->buildPaths(nullptr, 100.f);
    s->buildTimes(true);
    appendState(s);
}

}  // namespace cgy
