// cgy::TunnelChoreography: the mine cart's ride along the spline through 29 control points (1 object).
#pragma once
#include <string>
#include <vector>

#include "cgy/Choreography.h"
#include "cgy/SplineFile.h"

namespace cgy {

class TunnelChoreography : public Choreography {
public:
    // States "t0".."t28" at the control points, then buildSpline(0, 100): the samples come from
    // splinePath (relative to the working directory). If that file is missing, unreadable or
    // empty, splineLoaded() is false and the ride is unusable: the tunnel scene's load must then
    // fail with 413 and "e> spline load failed: <splinePath>".
    explicit TunnelChoreography(const std::string& splinePath = kSplineFileName);

    // The control points P0..P28 (scene units), in ride order.
    static std::vector<Point> controlPoints();
};

}  // namespace cgy
