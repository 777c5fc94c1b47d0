// Tests that the binary search over sample times answers exactly as the linear scan from the start.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cgy/TimeSearch.h"

namespace {

int linearScan(const std::vector<double>& times, double u) {
    for (size_t i = 0; i < times.size(); ++i)
        if (u <= times[i]) return static_cast<int>(i);
    return static_cast<int>(times.size());
}

TEST(TimeSearchTest, AgreesWithLinearScan) {
    const std::vector<std::vector<double>> tables = {
        {},
        {0.0},
        {0.0, 1.0},
        {0.0, 0.0, 4.0},                      // a rest spread over no time
        {0.5, 1.0, 1.0, 1.0, 2.0, 3.5, 3.5},  // repeated times inside and at the end
        {2.0, 2.0, 2.0},
        {0.0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0},
    };
    const double probes[] = {-1.0, 0.0, 0.05, 0.1, 0.3, 0.5, 0.75, 1.0, 1.0000001, 2.0, 3.5, 3.6, 1e9, NAN};
    for (const std::vector<double>& t : tables)
        for (double u : probes)
            EXPECT_EQ(cgy::firstAtOrAbove(t.data(), static_cast<int>(t.size()), u), linearScan(t, u))
                << "u=" << u << " in a table of " << t.size();
}

}  // namespace
