// CubicSpline: moment equations of the cubic spline, solved per coordinate with itpp::ls_solve.
#include "CubicSpline.h"

#include <itpp/base/algebra/ls_solve.h>
#include <itpp/base/mat.h>
#include <itpp/base/vec.h>

namespace splinegen {

// Builds one n by n matrix that all three coordinates share, then solves it once per coordinate;
// m_ holds usable moments only after this returns true.
bool CubicSpline::solve(const std::vector<Vec3>& knots, const std::vector<double>& intervals,
                        const EndCondition& start, const EndCondition& end) {
    const int n = static_cast<int>(knots.size());
    // With fewer than two knots or a wrong interval count it returns false before touching p_, h_
    // or m_.
    if (n < 2 || static_cast<int>(intervals.size()) != n - 1) return false;
    p_ = knots;
    h_ = intervals;
    m_.assign(static_cast<size_t>(n), Vec3{0.0, 0.0, 0.0});

    // Row i: h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1] = 6 (slope[i] - slope[i-1]).
    itpp::mat a(n, n);
    a.zeros();
    for (int i = 1; i < n - 1; ++i) {
        a(i, i - 1) = h_[i - 1];
        a(i, i) = 2.0 * (h_[i - 1] + h_[i]);
        a(i, i + 1) = h_[i];
    }
    if (start.clamped) {
        a(0, 0) = 2.0 * h_[0];
        a(0, 1) = h_[0];
    } else {
        // A natural end keeps b(0) at zero, so this row reads M[0] = 0.
        a(0, 0) = 1.0;
    }
    if (end.clamped) {
        a(n - 1, n - 2) = h_[n - 2];
        a(n - 1, n - 1) = 2.0 * h_[n - 2];
    } else {
        a(n - 1, n - 1) = 1.0;
    }

    for (int c = 0; c < 3; ++c) {
        auto slope = [&](int i) { return (p_[i + 1][c] - p_[i][c]) / h_[i]; };
        itpp::vec b(n);
        b.zeros();
        for (int i = 1; i < n - 1; ++i) b(i) = 6.0 * (slope(i) - slope(i - 1));
        // Clamped start row: 2 h0 M0 + h0 M1 = 6 (slope0 - start derivative).
        if (start.clamped) b(0) = 6.0 * (slope(0) - start.derivative[c]);
        if (end.clamped) b(n - 1) = 6.0 * (end.derivative[c] - slope(n - 2));
        itpp::vec x;
        // On failure, m_ keeps the moments of coordinates already solved and zeros for the rest.
        if (!itpp::ls_solve(a, b, x)) return false;
        for (int i = 0; i < n; ++i) m_[static_cast<size_t>(i)][c] = x(i);
    }
    return true;
}

Vec3 CubicSpline::position(int i, double u) const {
    const double h = h_[i];
    // a and b weight the two knots: at u = 0 it gives p_[i], at u = h it gives p_[i+1].
    const double a = (h - u) / h, b = u / h;
    Vec3 r;
    for (int c = 0; c < 3; ++c)
        r[c] = a * p_[i][c] + b * p_[i + 1][c] + ((a * a * a - a) * m_[i][c] + (b * b * b - b) * m_[i + 1][c]) * h * h / 6.0;
    return r;
}

Vec3 CubicSpline::derivative(int i, double u) const {
    const double h = h_[i];
    // At u = 0 the result is the chord slope minus h (2 M[i] + M[i+1]) / 6.
    const double a = (h - u) / h, b = u / h;
    Vec3 r;
    for (int c = 0; c < 3; ++c)
        r[c] = (p_[i + 1][c] - p_[i][c]) / h + (-(3.0 * a * a - 1.0) * m_[i][c] + (3.0 * b * b - 1.0) * m_[i + 1][c]) * h / 6.0;
    return r;
}

}  // namespace splinegen
