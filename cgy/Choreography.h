// cgy::Choreography: a chain of keyed states that answers where object k is at time t.
#pragma once
#include <string>
#include <vector>

#include "cgy/Point.h"
#include "cgy/State.h"

namespace cgy {

class DebugDrawer;

// Times are in the unit the calling scene chooses; the durations a concrete choreography sets use it too.
class Choreography {
public:
    Choreography() = default;
    // Deletes the states in list order.
    virtual ~Choreography();
    Choreography(const Choreography&) = delete;
    Choreography& operator=(const Choreography&) = delete;

    // Appends to segments[i] the spline samples of state i (segments.size() == number of states). This
    // implementation reads them from the sample file (setSplineFile; "splinepoints.txt" in the
    // working directory unless set) and ignores the control points, the counts and the resolution; it
    // records in splineLoaded() whether that worked.
    virtual void readSegments(std::vector<std::vector<Point>>& segments, const std::vector<Point>& controlPoints,
                              const std::vector<int>& counts, int resolution);
    // Gives object index of every state the spline samples of readSegments as waypoints, each state but
    // the last ending exactly at its own position, timed by plain arc length (the last state lazily).
    virtual void buildSpline(int index, int resolution);
    // Subtracted from every time given to positionAt; also added to duration.
    virtual void setStartOffset(double offset);
    // Scene time at which object index reaches the end of the last state (start offset included).
    virtual double duration(int index);
    // Position of object index at time t; times before the start offset count as the start offset.
    // A time equal to a state's end is answered by that state.
    virtual Point positionAt(int index, double t);
    // Hold mark of the state current for object 0 at time t (no offset, no clamping). False without states.
    virtual bool isHoldAt(double t);
    // Draws, through the drawer set with setDebugDrawer, a sphere of radius 0.2 at object index's start
    // in every state and one of 0.1 at every step-th sample (step < 1 counts as 1). Nothing without a drawer.
    virtual void drawDebug(int index, int step);

    // False when the last readSegments of this choreography could not open or read its sample file, or
    // found no sample in it. The tunnel scene turns that into its load failure (code 413,
    // "e> spline load failed: splinepoints.txt"). True for choreographies that read no file.
    bool splineLoaded() const { return splineLoaded_; }
    // Borrowed drawer used by drawDebug; null (the default) draws nothing.
    void setDebugDrawer(DebugDrawer* drawer) { debugDrawer_ = drawer; }

    // Read-only access.
    const std::string& name() const { return name_; }
    int objectCount() const { return objectCount_; }
    double startOffset() const { return startOffset_; }
    int stateCount() const { return static_cast<int>(states_.size()); }
    // State at position 0..stateCount()-1 of the chain; null for any other position.
    State* state(int i) const;

protected:
    // For concrete constructors: the class name, the object count (before the first state), the chain.
    void setName(const std::string& name) { name_ = name; }
    void setObjectCount(int count) { objectCount_ = count; }
    // The spline sample file readSegments reads (a path relative to the working directory).
    void setSplineFile(const std::string& path) { splineFile_ = path; }
    // Takes ownership of s and appends it to the chain.
    void appendState(State* s) { states_.push_back(s); }
    // Last state of the chain, or null.
    State* lastState() const { return states_.empty() ? nullptr : states_.back(); }
    // A new state of objectCount() objects following the last state of the chain (not yet appended).
    State* newState(const std::string& name) const { return new State(objectCount_, name, lastState()); }

private:
    std::string name_;
    int objectCount_ = 0;
    std::vector<State*> states_;
    double startOffset_ = 0.0;
    bool splineLoaded_ = true;
    std::string splineFile_;  // empty: kSplineFileName
    DebugDrawer* debugDrawer_ = nullptr;
};

}  // namespace cgy
