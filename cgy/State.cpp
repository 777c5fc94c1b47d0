// cgy::State: forwards to its object states and makes loop states from obstacle hits.
#include "cgy/State.h"

#include <algorithm>

namespace cgy {

State::State(int objectCount, const std::string& name, State* previous)
    : name_(name), previous_(previous), objectCount_(objectCount < 0 ? 0 : objectCount) {
    objects_.reserve(static_cast<size_t>(objectCount_));
    for (int i = 0; i < objectCount_; ++i)
        objects_.push_back(new ObjectState(i, this, previous ? previous->object(i) : nullptr));
}

State::~State() {
    // This also frees any loop object state placed here by buildPaths.
    for (ObjectState* o : objects_) delete o;
}

std::string State::name() const { return name_; }

ObjectState* State::object(int index) { return valid(index) ? objects_[static_cast<size_t>(index)] : nullptr; }

void State::setPosition(int index, const Point& p) {
    if (valid(index)) objects_[static_cast<size_t>(index)]->setPosition(p);
}

Point State::position(int index) { return valid(index) ? objects_[static_cast<size_t>(index)]->position() : Point(); }

State* State::buildPaths(const Point* attractor, float density) {
    State* loopState = nullptr;
    for (int i = 0; i < objectCount_; ++i) {
        // Objects placed here as loops are skipped, because their waypoints are already the ring.
        if (std::find(loopIndices_.begin(), loopIndices_.end(), i) != loopIndices_.end()) continue;
        ObjectState* loop = objects_[static_cast<size_t>(i)]->buildPath(attractor, density);
        if (!loop) continue;
        // One State, "loop-after-" plus this name, collects every object that hit an obstacle. Its
        // other objects stay fresh object states that follow this state's objects.
        if (!loopState) loopState = new State(objectCount_, "loop-after-" + name_, this);
        const int k = loop->index();
        // The fresh placeholder in slot k is freed before the loop object takes its place.
        delete loopState->objects_[static_cast<size_t>(k)];
        loopState->objects_[static_cast<size_t>(k)] = loop;
        loopState->loopIndices_.push_back(k);
    }
    return loopState;
}

void State::buildTimes() { buildTimes(false); }

void State::buildTimes(bool eased) {
    // The values 0.1 and 1 matter only when eased is true.
    for (ObjectState* o : objects_) o->buildTimes(eased, 0.1f, 1.0f);
}

void State::buildEasedTimes(float base, float factor) {
    for (ObjectState* o : objects_) o->buildTimes(true, base, factor);
}

double State::duration(int index) { return valid(index) ? objects_[static_cast<size_t>(index)]->duration() : 0.0; }

Point State::positionAt(int index, double t) {
    return valid(index) ? objects_[static_cast<size_t>(index)]->positionAt(t) : Point();
}

void State::equalizeDurations() {
    // With no objects, shortest stays -1 and setDuration has nothing to change.
    double shortest = -1.0;
    for (ObjectState* o : objects_) {
        const double d = o->duration();
        if (shortest < 0.0 || d < shortest) shortest = d;
    }
    setDuration(shortest);
}

void State::setDuration(double d) {
    // Each object is rescaled on its own, so paths of different lengths all end at d.
    for (ObjectState* o : objects_) o->setDuration(d);
}

void State::setHold(bool on) { hold_ = on; }

bool State::isHold() const { return hold_; }

void State::setObstacleMap(cde::ObstacleMap* map) {
    obstacleMap_ = map;
    // The map is passed down to every object state, and addWaypoint checks it.
    for (ObjectState* o : objects_) o->setObstacleMap(map);
}

}  // namespace cgy
