// cgy::Choreography: time lookup over the chain of states, spline installation and debug drawing.
#include "cgy/Choreography.h"

#include <cerrno>
#include <cstring>

#include "cgy/DebugDrawer.h"
#include "cgy/SplineFile.h"
#include "core/Console.h"

namespace cgy {

// The chain owns its states: each was made with new by newState and handed over by appendState,
// and each State deletes its own object states.
Choreography::~Choreography() {
    for (State* s : states_) delete s;
}

// Any position outside 0..stateCount()-1, such as -1 or stateCount() itself, gives null instead of
// reading past the vector.
State* Choreography::state(int i) const {
    return i >= 0 && i < stateCount() ? states_[static_cast<size_t>(i)] : nullptr;
}

void Choreography::readSegments(std::vector<std::vector<Point>>& segments, const std::vector<Point>& controlPoints,
                                const std::vector<int>& counts, int resolution) {
    // errno is cleared first so that a nonzero value afterwards comes from the open or read inside
    // readSplineSamples, not from an earlier call; with errno still zero the warning says "read
    // error".
    errno = 0;
    const char* file = splineFile_.empty() ? kSplineFileName : splineFile_.c_str();
    const SplineReadResult r = readSplineSamples(file, segments);
    if (!r.readable) {
        core::warn("cannot read %s: %s", file, errno ? std::strerror(errno) : "read error");
    } else if (r.records == 0) {
        core::warn("%s holds no spline sample", file);
    }
    // An unreadable file and a file with no appended sample both count as failure, and so does a
    // file whose records were all skipped, since records counts only appended samples.
    splineLoaded_ = r.readable && r.records > 0;
}

void Choreography::buildSpline(int index, int resolution) {
    const size_t n = states_.size();
    std::vector<std::vector<Point>> segments(n);
    std::vector<int> counts(n, 0);
    std::vector<Point> controlPoints;
    // Control points leave out the last path point of every state but the final one, because that
    // point is also the first point of the next state's path. Example: three states with 5 path
    // points each give 4 + 4 + 5 = 13 control points and counts {4, 4, 5}.
    for (size_t i = 0; i < n; ++i) {
        ObjectState* o = states_[i]->object(index);
        if (!o) continue;
        const std::vector<Point>& path = o->pathPoints();
        if (path.empty()) continue;
        const size_t k = i + 1 < n ? path.size() - 1 : path.size();
        controlPoints.insert(controlPoints.end(), path.begin(), path.begin() + static_cast<long>(k));
        counts[i] = static_cast<int>(k);
    }

    readSegments(segments, controlPoints, counts, resolution);

    // The waypoints are replaced, not extended. Each state gets its own segment and then the next
    // state's start, so consecutive segments join without a gap; the last state keeps only its
    // samples and is timed on first use.
    for (size_t i = 0; i < n; ++i) {
        ObjectState* o = states_[i]->object(index);
        if (!o) continue;
        o->clearWaypoints();
        for (const Point& p : segments[i]) o->addWaypoint(p);
        if (i + 1 < n) {
            ObjectState* next = states_[i + 1]->object(index);
            // The next state's first path point is this state's position; fall back to it if missing.
            const std::vector<Point>& nextPath = next->pathPoints();
            o->addWaypoint(nextPath.empty() ? o->position() : nextPath.front());
            // The argument-free buildTimes times by plain arc length and then drops the waypoints
            // and path points.
            o->buildTimes();
        }
    }
}

void Choreography::setStartOffset(double offset) { startOffset_ = offset; }

// State 0 is only the starting pose, because its objects have no previous state and build no path,
// so the sum starts at state 1. Example: offset 2 and states 1 and 2 lasting 3 and 5 give 10.
double Choreography::duration(int index) {
    double sum = 0.0;
    for (size_t i = 1; i < states_.size(); ++i) sum += states_[i]->duration(index);
    return startOffset_ + sum;
}

Point Choreography::positionAt(int index, double t) {
    const size_t n = states_.size();
    if (n == 0) return Point();
    double tau = t - startOffset_;
    if (tau < 0.0) tau = 0.0;
    if (n == 1) return states_[0]->positionAt(index, tau);
    double sum = 0.0, before = 0.0;
    // Durations accumulate until the interval containing tau is found, and that state is asked
    // with its local time. Example: with durations 3 and 5, tau 4 gives state 2 at local 1, and
    // tau 3 gives state 1 at local 3. Past the end, the last state gets a local time beyond its
    // own duration.
    for (size_t i = 1; i < n; ++i) {
        before = sum;
        sum += states_[i]->duration(index);
        if (tau <= sum) return states_[i]->positionAt(index, tau - before);
    }
    return states_[n - 1]->positionAt(index, tau - before);
}

// Unlike positionAt, this uses object 0's durations, ignores the start offset and returns state
// 1's mark for any t up to state 1's duration.
bool Choreography::isHoldAt(double t) {
    const size_t n = states_.size();
    if (n == 0) return false;
    if (n == 1) return states_[0]->isHold();
    double sum = 0.0;
    for (size_t i = 1; i < n; ++i) {
        sum += states_[i]->duration(0);
        if (sum >= t) return states_[i]->isHold();
    }
    return states_[n - 1]->isHold();
}

void Choreography::drawDebug(int index, int step) {
    if (!debugDrawer_) return;
    if (step < 1) step = 1;
    DebugDrawer& d = *debugDrawer_;
    for (State* s : states_) {
        ObjectState* o = s->object(index);
        if (!o) continue;
        // positionAt builds the times if they were not built yet, which freezes the waypoints.
        const Point start = o->positionAt(0.0);
        // Every sphere is drawn between a push and a pop, so the translations never add up.
        d.pushMatrix();
        d.translate(start.x, start.y, start.z);
        d.solidSphere(0.2, 20, 10);
        d.popMatrix();
        const int count = o->sampleCount();
        const Point* samples = o->samples();
        // When count is 0, samples is null and the loop does not run.
        for (int j = 0; j < count; j += step) {
            d.pushMatrix();
            d.translate(samples[j].x, samples[j].y, samples[j].z);
            d.solidSphere(0.1, 20, 10);
            d.popMatrix();
        }
    }
}

}  // namespace cgy
