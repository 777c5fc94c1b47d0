// cgy::CreditChoreography: builds its fixed chain of states.
#include "cgy/CreditChoreography.h"

namespace cgy {

CreditChoreography::CreditChoreography() {
    setName("CreditChoreography");
    setObjectCount(1);
    State* s = newState("Below-bottom");
    // The chain starts here and has no path of its own.
    s->setPosition(0, Point(0.f, 2000.f, 0.f));
    appendState(s);

    s = newState("Bottom");
    s->setPosition(0, Point(0.f, 100.f, 0.f));
    // Density 1 asks for one path point per unit: the 1900 units from y 2000 to 100 give 1900
    // points, as long as that stays within kMaxPathPoints.
    s->buildPaths(nullptr, 1.f);
    s->buildEasedTimes(1.f, 0.0001f);
    appendState(s);

    s = newState("Top");
    s->setPosition(0, Point(0.f, -100.f, 0.f));
    s->buildPaths(nullptr, 1.f);
    // Plain arc length: the 200 straight units from y 100 to -100 take about 200 time units at a
    // constant speed.
    s->buildTimes(false);
    appendState(s);

    s = newState("Above-top");
    s->setPosition(0, Point(0.f, -2000.f, 0.f));
    s->buildPaths(nullptr, 1.f);
    s->buildEasedTimes(1.f, 0.0001f);
    appendState(s);
}

}  // namespace cgy
