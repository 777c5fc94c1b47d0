// Fuzz target: the spline-sample reader, and the tunnel ride built from what it accepted.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include "FuzzInput.h"
#include "cgy/SplineFile.h"
#include "cgy/TunnelChoreography.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The tunnel reads "splinepoints.txt" from the working directory.
    if (chdir(fuzz::scratchDir().c_str()) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeInput(cgy::kSplineFileName, data, size);
    std::vector<std::vector<cgy::Point>> segments(29);
    const cgy::SplineReadResult r = cgy::readSplineSamples(path, segments);
    for (const auto& segment : segments)
        for (const cgy::Point& p : segment)
            fuzz::require(std::fabs(p.x) <= cgy::kMaxSplineCoordinate && std::fabs(p.y) <= cgy::kMaxSplineCoordinate &&
                              std::fabs(p.z) <= cgy::kMaxSplineCoordinate,
                          "accepted samples are finite and near");
    if (!r.readable || r.records == 0) return 0;

    // Samples that passed make a ride of finite length and positions.
    cgy::TunnelChoreography tunnel;
    const double end = tunnel.duration(0);
    fuzz::require(std::isfinite(end) && end >= 0.0, "finite ride");
    for (int k = 0; k <= 16; ++k) {
        const cgy::Point p = tunnel.positionAt(0, end * k / 16.0);
        fuzz::require(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z), "finite position");
    }
    return 0;
}
