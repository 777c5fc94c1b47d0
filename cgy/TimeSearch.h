// firstAtOrAbove: binary search over ascending sample times.
#pragma once
#include <algorithm>
#include <cmath>

namespace cgy {

// First index i in 0..n-1 with u <= times[i], or n when there is none; times must be non-decreasing.
// Answers exactly as a linear scan from index 0 would, including repeated times and a NaN u (n).
inline int firstAtOrAbove(const double* times, int n, double u) {
    if (n <= 0 || std::isnan(u)) return n < 0 ? 0 : n;
    return static_cast<int>(std::lower_bound(times, times + n, u) - times);
}

}  // namespace cgy
