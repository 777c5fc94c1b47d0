// cgy::SingleChoreography: builds the wisp's flight with its rests (hold states).
#include "cgy/SingleChoreography.h"

namespace cgy {

namespace {

// One row of the flight: all objects move to `at`; lastFor > 0 sets the duration and marks a rest.
struct Step {
    const char* name;
    Point at;
    double lastFor;
};

}  // namespace

SingleChoreography::SingleChoreography() {
    setName("SingleChoreography");
    setObjectCount(kObjects);

    State* s = newState("Left-outside");
    for (int k = 0; k < kObjects; ++k) s->setPosition(k, Point(0.f, 0.5f, -10.f));
    appendState(s);

    const Step steps[] = {
        {"Center-0", Point(0.f, 0.5f, 0.f), 0},
        {"Center-1", Point(0.f, 0.5f, 0.f), 4},
        {"Right-front-outside-0", Point(-10.f, 0.5f, 1.f), 0},
        {"Right-front-outside-1", Point(-8.f, 0.5f, 5.f), 0},
        {"Center-right-0", Point(0.f, 0.5f, 2.f), 0},
        {"Center-right-1", Point(0.f, 0.5f, 2.f), 5},
        {"Right-back-0", Point(30.f, 0.5f, 20.f), 0},
        {"Right-back-1", Point(30.f, 0.5f, 20.f), 3},
        {"Right-back-2", Point(30.f, 0.5f, 22.f), 0},
        {"Center-near-0", Point(-5.f, 0.5f, 1.f), 0},
        {"Center-near-1", Point(-6.f, 0.5f, 0.f), 0},
        {"Center-near-2", Point(-6.f, 0.5f, 0.f), 10},
        {"Center-not-so-near-0", Point(-4.5f, 0.5f, 0.f), 0},
        {"Center-not-so-near-0", Point(-4.5f, 0.5f, 0.f), 2},
    };
    bool first = true;
    for (const Step& step : steps) {
        s = newState(step.name);
        for (int k = 0; k < kObjects; ++k) s->setPosition(k, step.at);
        s->buildPaths(nullptr, 100.f);
        s->buildTimes(true);
        if (first) {
            for (int k = 0; k < kObjects; ++k) s->object(k)->shiftTimes(k * kTrailDelay);
            first = false;
        }
        if (step.lastFor > 0) {
            s->setDuration(step.lastFor);
            s->setHold(true);
        }
        appendState(s);
    }

    // The wisp flies off at ten units per second.
    s = newState("Dancing");
    for (int k = 0; k < kObjects; ++k) s->setPosition(k, Point(10.f, 0.5f, -20.f));
    s->buildPaths(nullptr, 100.f);
    s->buildTimes(false);
    s->setDuration(s->duration(0) / 10);
    appendState(s);
}

}  // namespace cgy
