// cgy::State: one keyed state of a choreography, holding one object state per object index.
#pragma once
#include <string>
#include <vector>

#include "cgy/ObjectState.h"

namespace cde {
class ObstacleMap;
}

namespace cgy {

class State {
public:
    // Creates objectCount fresh object states; object i takes object i of previous (may be null) as predecessor.
    State(int objectCount, const std::string& name, State* previous);
    virtual ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual std::string name() const;
    // Object state at index 0..objectCount-1; null for any other index.
    virtual ObjectState* object(int index);
    virtual void setPosition(int index, const Point& p);
    virtual Point position(int index);
    // Builds every object's path into this state (objects in loopIndices are skipped). Returns a new state
    // "loop-after-<name>" (owned by the caller) holding the loop object states of all objects whose path ran
    // into an obstacle, or null when none did.
    virtual State* buildPaths(const Point* attractor, float density);
    // Plain arc-length timing for every object.
    virtual void buildTimes();
    // Plain, or eased with base 0.1 and factor 1.0.
    virtual void buildTimes(bool eased);
    virtual void buildEasedTimes(float base, float factor);
    virtual double duration(int index);
    // Position of object index at time t since the state was entered.
    virtual Point positionAt(int index, double t);
    // Sets every object's duration to the shortest of them.
    virtual void equalizeDurations();
    virtual void setDuration(double d);
    virtual void setHold(bool on);
    virtual bool isHold() const;
    // Borrowed map against which the objects' waypoints are tested.
    virtual void setObstacleMap(cde::ObstacleMap* map);

    // Read-only access.
    State* previous() const { return previous_; }
    int objectCount() const { return objectCount_; }
    const std::vector<int>& loopIndices() const { return loopIndices_; }
    cde::ObstacleMap* obstacleMap() const { return obstacleMap_; }

private:
    bool valid(int index) const { return index >= 0 && index < objectCount_; }

    std::string name_;
    State* previous_;
    int objectCount_;
    std::vector<ObjectState*> objects_;
    bool hold_ = false;
    std::vector<int> loopIndices_;
    cde::ObstacleMap* obstacleMap_ = nullptr;
};

}  // namespace cgy
