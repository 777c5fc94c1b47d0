// cgy::ObjectState: path building, obstacle loops, arc-length and eased timing, and position lookup.
#include "cgy/ObjectState.h"

#include <cmath>

#include "cde/ObstacleMap.h"
#include "cgy/TimeSearch.h"
#include "core/Console.h"

namespace cgy {

namespace {

// d * density truncated towards zero, at least 2; a count that is NaN or above kMaxPathPoints
// (non-finite or absurd positions or density) is refused with a warning and gives the 2 ends.
int pathPointCount(int index, float d, float density) {
    const float wanted = d * density;  // single precision, as the path itself
    if (!(wanted <= float(ObjectState::kMaxPathPoints))) {
        core::warn("path of object %d: %g points (distance %g at density %g) refused, straight to the target",
                   index, double(wanted), double(d), double(density));
        return 2;
    }
    // Example: distance 4.35 at density 100 wants 434.6 points, which truncates to 434; distance
    // 0.01 at density 100 wants 1, which is raised to 2.
    return wanted < 2.f ? 2 : static_cast<int>(wanted);
}

}  // namespace

ObjectState::ObjectState(int index, State* owner, ObjectState* previous)
    : index_(index), owner_(owner), previous_(previous) {}

ObjectState::~ObjectState() = default;

int ObjectState::index() const { return index_; }

void ObjectState::setPosition(const Point& p) {
    position_.x = p.x;
    position_.y = p.y;
    position_.z = p.z;
}

Point ObjectState::position() const { return position_; }

ObjectState* ObjectState::buildPath(const Point* attractor, float density) {
    // A first state has no previous state, so it builds no path and its waypoints stay as they
    // are.
    if (!previous_) return nullptr;
    const Point a = previous_->position_;
    const Point b = position_;
    const int count = pathPointCount(index_, distance(b, a), density);

    pathPoints_.clear();
    pathPoints_.reserve(static_cast<size_t>(count));
    float r = 0.f;
    // count is at least 2, so last is at least 1 and the step i / last runs from 0 to 1 without
    // dividing by zero. Example: count 3 from x 0 to 10 gives x 0, 5 and 10.
    const float last = static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        const Point g = lerp(a, b, static_cast<float>(i) / last);
        pathPoints_.push_back(g);
        // r is the largest distance from the attractor to any straight-line point, and it scales
        // the bending below.
        if (attractor) {
            const float ga = distance(*attractor, g);
            if (ga > r) r = ga;
        }
    }

    for (int i = 0; i < count; ++i) {
        Point o = pathPoints_[static_cast<size_t>(i)];
        // Interior points move towards the attractor by h = 1 - 0.8 g / r. The farthest point (g =
        // r) moves 0.2 of the way and nearer points move more: with r 10 and g 5, h is 0.6. The
        // ends stay put, so the path still joins both positions.
        if (attractor && i != 0 && i != count - 1) {
            const float g = distance(*attractor, o);
            const float h = 1.f - (g / r) * 0.8f;
            o = lerp(o, *attractor, h);
            pathPoints_[static_cast<size_t>(i)] = o;
        }
        // The first point that falls in an obstacle ends the walk; the waypoints stop just before
        // it.
        const cde::Obstacle* hit = addWaypoint(o);
        if (!hit) continue;

        // The loop state follows this one (its previous is this) and is handed back to the caller,
        // who takes ownership of it.
        ObjectState* loopState = new ObjectState(index_, owner_, this);
        loopState->loop_ = true;
        const cde::Ring ring = hit->ring(cde::Point(o.x, o.y, o.z), density);
        const int k = static_cast<int>(ring.points.size());
        // The ring is walked starting at ring.nearest and wraps with the modulo. Example: with 8
        // points and nearest 6, the order is 6, 7, 0, …, 5. An empty ring adds nothing.
        for (int m = 0; m < k; ++m) {
            const cde::Point& q = ring.points[static_cast<size_t>((ring.nearest + m) % k)];
            loopState->addWaypoint(Point(q.x, q.y, q.z));
        }
        return loopState;
    }
    return nullptr;
}

std::vector<Point>& ObjectState::pathPoints() { return pathPoints_; }

void ObjectState::clearWaypoints() { waypoints_.clear(); }

const cde::Obstacle* ObjectState::addWaypoint(const Point& p) {
    // A point inside an obstacle is not stored; the obstacle is returned instead. Without a map
    // every point is stored.
    if (obstacleMap_) {
        if (const cde::Obstacle* hit = obstacleMap_->find(cde::Point(p.x, p.y, p.z))) return hit;
    }
    waypoints_.push_back(p);
    return nullptr;
}

void ObjectState::buildTimes() { buildTimes(false, 0.f, 0.f); }

// Sample i gets the time accumulated up to it. Plain timing uses each segment's length. Eased
// timing divides the length by base + factor × (distance from the start) × (distance to the end),
// so segments next to either end go slowly and the middle goes fast. Example: with base 0.1 and
// factor 1 on a path 10 long, the middle divides by 25.1 and the end segments by about 0.1.
void ObjectState::buildTimes(bool eased, float base, float factor) {
    const int n = static_cast<int>(waypoints_.size());
    samples_ = waypoints_;
    times_.assign(static_cast<size_t>(n), 0.0);
    // The flag is set even when there are no waypoints, so ensureTimes will not rebuild from
    // waypoints added later.
    timesBuilt_ = true;
    totalTime_ = 0.0;
    const Point* p = samples_.data();
    for (int i = 1; i < n; ++i) {
        times_[static_cast<size_t>(i - 1)] = totalTime_;
        const float len = distance(p[i], p[i - 1]);
        const float s = eased ? len / (base + factor * distance(p[i - 1], p[0]) * distance(p[n - 1], p[i])) : len;
        totalTime_ += s;
    }
    if (n > 0) times_[static_cast<size_t>(n - 1)] = totalTime_;
    // From here on only samples and times remain, so paths and waypoints have to be made before
    // this call.
    pathPoints_.clear();
    pathPoints_.shrink_to_fit();
    waypoints_.clear();
    waypoints_.shrink_to_fit();
    // A loop circuit is stretched to kLoopCircuit whatever the length of its ring.
    if (loop_) setDuration(kLoopCircuit);
}

void ObjectState::ensureTimes() {
    // This lazy build times by arc length any object state that never got buildTimes, such as a
    // spline's last state or a fresh loop state.
    if (!timesBuilt_) buildTimes();
}

const Point* ObjectState::samples() {
    ensureTimes();
    return samples_.empty() ? nullptr : samples_.data();
}

int ObjectState::sampleCount() {
    ensureTimes();
    return static_cast<int>(samples_.size());
}

double ObjectState::duration() {
    ensureTimes();
    // A loop lasts kLoopDurationFactor circuits, and positionAt wraps the time of each circuit.
    return loop_ ? totalTime_ * kLoopDurationFactor : totalTime_;
}

Point ObjectState::positionAt(double t) {
    ensureTimes();
    const int n = static_cast<int>(samples_.size());
    if (n == 0) return position_;  // nothing to follow: stand at the target
    const double u = loop_ ? std::fmod(t, totalTime_) : t;
    if (u <= startTime_) return samples_[0];

    // Found index n means past the last time and gives the last sample. Otherwise the result
    // interpolates between samples i-1 and i by the fraction of their time interval. Example:
    // times 0, 2, 6 and u 4 give i 2 and f 0.5.
    const int i = firstAtOrAbove(times_.data(), n, u);
    Point result;
    if (i >= n) {
        result = samples_[static_cast<size_t>(n - 1)];
    } else if (i == 0) {
        return samples_[0];  // only after a shift that left times[0] above the start time
    } else {
        const double t0 = times_[static_cast<size_t>(i - 1)];
        const float f = static_cast<float>((u - t0) / (times_[static_cast<size_t>(i)] - t0));
        result = lerp(samples_[static_cast<size_t>(i - 1)], samples_[static_cast<size_t>(i)], f);
    }
    // A loop sinks by the unwrapped t / 200, so each circuit runs lower. Example: t 100 lowers it
    // by 0.5.
    if (loop_) result.y = static_cast<float>(result.y - t / 200.0);
    return result;
}

void ObjectState::setDuration(double d) {
    ensureTimes();
    const int n = static_cast<int>(times_.size());
    if (n == 0) return;
    // Times are scaled in proportion: times 0, 2, 6 set to 3 become 0, 1, 3. With a zero total
    // they are spread evenly instead: 3 times and d 4 give 0, 2, 4.
    if (totalTime_ > 0.000001) {
        const double scale = d / totalTime_;
        for (double& t : times_) t *= scale;
    } else if (n > 1) {
        for (int i = 0; i < n; ++i) times_[static_cast<size_t>(i)] = d * i / (n - 1);
    }
    totalTime_ = times_[static_cast<size_t>(n - 1)];
}

void ObjectState::shiftTimes(double dt) {
    ensureTimes();
    // startTime_ moves together with the times, so positionAt returns the first sample until the
    // delay has passed, and the duration includes the delay.
    startTime_ += dt;
    for (double& t : times_) t += dt;
    if (!times_.empty()) totalTime_ = times_.back();
}

void ObjectState::setObstacleMap(cde::ObstacleMap* map) { obstacleMap_ = map; }

}  // namespace cgy
