// cgy::DanceChoreography: random sky, staggered landing on the jetty, and a hundred passes over the pond.
#include "cgy/DanceChoreography.h"

#include <string>

#include "core/Rand15.h"

namespace cgy {

namespace {

// A value from -a to a for a draw f in 0..32767, in single precision.
float span(float a, float f) { return (f + f) * a / 32767.f - a; }

float draw(core::Rand15& rng) { return static_cast<float>(rng.next()); }

}  // namespace

DanceChoreography::DanceChoreography(cde::ObstacleMap* map) {
    setName("DanceChoreography");
    setObjectCount(kObjects);
    core::Rand15 rng;

    State* s = newState("Himmel");
    for (int k = 0; k < kObjects; ++k) {
        const float z = span(300.f, draw(rng));
        const float y = 50.f + span(50.f, draw(rng));
        s->setPosition(k, Point(200.f, y, z));
    }
    appendState(s);

    // Fall onto the jetty's end, bent towards (30, 1.2, 0); the rows land in pairs every kLandingStep.
    s = newState("Stegende");
    for (int k = 0; k < kObjects; ++k)
        s->setPosition(k, k < kRowLength ? Point(0.f, 1.5f, 0.5f) : Point(0.f, 1.5f, -0.5f));
    const Point jetty(30.f, 1.2f, 0.f);
    s->buildPaths(&jetty, 10.f);
    s->buildTimes(false);
    double slowest = 0.0;
    for (int k = 0; k < kObjects; ++k)
        if (s->duration(k) > slowest) slowest = s->duration(k);
    for (int k = 0; k < kObjects; ++k)
        s->object(k)->shiftTimes(slowest - s->duration(k) + kLandingStep * (k % kRowLength));
    appendState(s);

    s = newState("Teich-start");
    for (int k = 0; k < kObjects; ++k)
        s->setPosition(k, k < kRowLength ? Point(-3.f, 0.5f, 2.f) : Point(-3.f, 0.5f, -2.f));
    const Point gather(-2.f, 1.5f, 0.f);
    s->buildPaths(&gather, 10.f);
    s->buildTimes(false);
    appendState(s);

    State* pending = nullptr;
    for (int n = 0; n < kPasses; ++n) {
        s = pending ? pending : newState("Teich-" + std::to_string(n));
        s->setObstacleMap(map);
        for (int k = 0; k < kObjects; ++k) {
            const float x = span(20.f, draw(rng));
            const float z = span(20.f, draw(rng));
            s->setPosition(k, Point(x, 0.5f, z));
        }
        pending = s->buildPaths(nullptr, 10.f);
        s->buildTimes(false);
        appendState(s);
    }
    delete pending;  // a loop state made by the last pass is not part of the chain
}

}  // namespace cgy
