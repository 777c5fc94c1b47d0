// splinegen: writes the tunnel ride's spline samples ("segment x y z" records) through the tunnel's 29 control points.
//
// Usage: splinegen [output-file]   (default "splinepoints.txt" in the working directory)
//
// The track is one C2 cubic spline through P0..P28 whose moment equations are solved with IT++. Intervals
// P0..P27 are parameterised by chord length, start natural. The last stretch drops 90 units while moving
// only about 4 sideways, which a chord-length natural spline turns into a near-vertical S; instead its
// interval gets 3 x its horizontal length (so the sideways coordinates, entering at about unit speed, stay
// monotone) and the end is clamped so that the height leaves P27 like y27 + dy u^3 (no slope, no
// curvature: the track up to P27 stays flat). Samples lie at equal arc-length steps, kSamplesPerUnit per
// unit of length. Segment i (1..27) holds P(i-1) up to but not including Pi; segment 28 ends at P28.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CubicSpline.h"
#include "cgy/TunnelChoreography.h"

namespace {

using splinegen::Vec3;

constexpr double kSamplesPerUnit = 10.0;
constexpr int kTableSteps = 4000;          // dense steps per interval for the arc-length table
constexpr double kLastIntervalFactor = 3.0;  // last interval = factor x horizontal length of the drop
constexpr double kEndHorizontalSpeed = 0.75;  // sideways speed at P28, per unit of parameter
constexpr double kMinHorizontal = 0.02;    // smallest allowed horizontal share of the unit tangent
constexpr double kMaxTurnDegrees = 20.0;   // largest allowed turn between consecutive sample steps
constexpr double kMinRideLength = 206.0;   // the tunnel scene rides a bit beyond 206 units

double length(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// Share of v that lies in the ground plane: |(x, z)| / |v|.
double horizontalShare(const Vec3& v) { return std::hypot(v[0], v[2]) / length(v); }

// Samples of interval i at equal arc-length steps: count points from its start (the knot itself),
// plus its end when includeEnd.
std::vector<Vec3> sampleInterval(const splinegen::CubicSpline& s, int i, const Vec3& startKnot, const Vec3& endKnot,
                                 bool includeEnd) {
    const double h = s.interval(i);
    std::vector<double> u(kTableSteps + 1), arc(kTableSteps + 1, 0.0);
    Vec3 prev = s.position(i, 0.0);
    for (int k = 0; k <= kTableSteps; ++k) {
        u[k] = h * k / kTableSteps;
        const Vec3 p = s.position(i, u[k]);
        if (k > 0) arc[k] = arc[k - 1] + length(sub(p, prev));
        prev = p;
    }
    const double total = arc[kTableSteps];
    const int count = std::max(1, static_cast<int>(std::ceil(total * kSamplesPerUnit)));
    std::vector<Vec3> out{startKnot};
    int k = 0;
    for (int j = 1; j < count; ++j) {
        const double target = total * j / count;
        while (arc[k + 1] < target) ++k;
        const double f = (target - arc[k]) / (arc[k + 1] - arc[k]);
        out.push_back(s.position(i, u[k] + f * (u[k + 1] - u[k])));
    }
    if (includeEnd) out.push_back(endKnot);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string outPath = argc > 1 ? argv[1] : "splinepoints.txt";
    std::vector<Vec3> knots;
    for (const cgy::Point& p : cgy::TunnelChoreography::controlPoints()) knots.push_back({p.x, p.y, p.z});
    const int n = static_cast<int>(knots.size());

    std::vector<double> intervals;
    for (int i = 0; i + 1 < n; ++i) intervals.push_back(length(sub(knots[i + 1], knots[i])));
    const Vec3 drop = sub(knots[n - 1], knots[n - 2]);
    const double dropSideways = std::hypot(drop[0], drop[2]);
    intervals.back() = kLastIntervalFactor * dropSideways;

    splinegen::EndCondition start, end;
    end.clamped = true;
    end.derivative = {kEndHorizontalSpeed * drop[0] / dropSideways, 3.0 * drop[1] / intervals.back(),
                      kEndHorizontalSpeed * drop[2] / dropSideways};
    splinegen::CubicSpline spline;
    if (!spline.solve(knots, intervals, start, end)) {
        std::fprintf(stderr, "e> the spline system could not be solved\n");
        return 1;
    }

    // The analytic tangent must never run (nearly) vertically.
    double minShare = 1.0;
    for (int i = 0; i + 1 < n; ++i)
        for (int k = 0; k <= kTableSteps; ++k)
            minShare = std::min(minShare, horizontalShare(spline.derivative(i, intervals[i] * k / kTableSteps)));

    // Records as text, and the ride as the choreography rebuilds it from them (floats, knots appended).
    std::string text;
    std::vector<std::vector<Vec3>> ride;
    int records = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const int segment = i + 1;
        const bool last = segment == n - 1;
        std::vector<Vec3> state;
        for (const Vec3& p : sampleInterval(spline, i, knots[i], knots[i + 1], last)) {
            char line[128];
            std::snprintf(line, sizeof line, "%d %.6f %.6f %.6f\n", segment, p[0], p[1], p[2]);
            text += line;
            ++records;
            float x, y, z;
            int seg;
            std::sscanf(line, "%d %f %f %f", &seg, &x, &y, &z);
            state.push_back({x, y, z});
        }
        if (!last) state.push_back(knots[i + 1]);
        ride.push_back(state);
    }

    double rideLength = 0.0, minStepShare = 1.0, maxTurn = 0.0;
    Vec3 prevStep{0.0, 0.0, 0.0};
    for (const std::vector<Vec3>& state : ride) {
        for (size_t k = 1; k < state.size(); ++k) {
            const Vec3 step = sub(state[k], state[k - 1]);
            const double len = length(step);
            if (len == 0.0) continue;
            rideLength += static_cast<float>(len);
            minStepShare = std::min(minStepShare, horizontalShare(step));
            if (length(prevStep) > 0.0) {
                const double c = (step[0] * prevStep[0] + step[1] * prevStep[1] + step[2] * prevStep[2]) /
                                 (len * length(prevStep));
                maxTurn = std::max(maxTurn, std::acos(std::max(-1.0, std::min(1.0, c))) * 180.0 / M_PI);
            }
            prevStep = step;
        }
    }

    std::printf("records %d, ride length %.3f, smallest horizontal share: tangent %.4f, sample step %.4f, "
                "largest turn per step %.2f deg\n",
                records, rideLength, minShare, minStepShare, maxTurn);
    bool ok = true;
    if (minShare < kMinHorizontal || minStepShare < kMinHorizontal) {
        std::fprintf(stderr, "e> the path runs (nearly) vertically somewhere (horizontal share below %.3f)\n",
                     kMinHorizontal);
        ok = false;
    }
    if (maxTurn > kMaxTurnDegrees) {
        std::fprintf(stderr, "e> the path turns by more than %.1f deg between two samples\n", kMaxTurnDegrees);
        ok = false;
    }
    if (rideLength <= kMinRideLength) {
        std::fprintf(stderr, "e> the ride is only %.3f units long (needs more than %.0f)\n", rideLength,
                     kMinRideLength);
        ok = false;
    }
    if (!ok) return 1;

    std::FILE* f = std::fopen(outPath.c_str(), "w");
    if (!f || std::fputs(text.c_str(), f) < 0 || std::fclose(f) != 0) {
        std::fprintf(stderr, "e> cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("wrote %s\n", outPath.c_str());
    return 0;
}
