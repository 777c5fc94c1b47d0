// CubicSpline: an interpolating cubic spline through 3D knots, its moments solved with IT++.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

namespace splinegen {

using Vec3 = std::array<double, 3>;

// End condition of one end of the spline.
struct EndCondition {
    bool clamped = false;  // false: natural (second derivative 0); true: first derivative = derivative
    Vec3 derivative{0.0, 0.0, 0.0};  // d position / d parameter at that end, when clamped
};

class CubicSpline {
public:
    // Solves the spline's tridiagonal system (the second derivatives at the knots) for the given knots and
    // parameter lengths of the intervals (intervals.size() == knots.size() - 1, all > 0). Returns false
    // when the system could not be solved.
    bool solve(const std::vector<Vec3>& knots, const std::vector<double>& intervals, const EndCondition& start,
               const EndCondition& end);

    // Position and first derivative in interval i (0-based) at parameter u in 0..intervals[i].
    Vec3 position(int i, double u) const;
    Vec3 derivative(int i, double u) const;
    int intervalCount() const { return static_cast<int>(h_.size()); }
    double interval(int i) const { return h_[static_cast<std::size_t>(i)]; }

private:
    std::vector<Vec3> p_;  // knots
    std::vector<double> h_;  // parameter length of each interval
    std::vector<Vec3> m_;  // second derivatives at the knots
};

}  // namespace splinegen
