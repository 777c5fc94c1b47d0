// cgy::TunnelChoreography: states at the tunnel's control points with spline paths from file.
#include "cgy/TunnelChoreography.h"

#include <string>

namespace cgy {

// Builds a new vector on each call, in ride order. The constructor makes one state per entry, so
// the length of this list sets how many states the ride has.
std::vector<Point> TunnelChoreography::controlPoints() {
    return {
        Point(0.f, 0.f, 0.f),      Point(0.f, -1.f, 8.f),     Point(0.f, -1.f, 16.f),    Point(0.f, -2.5f, 20.f),
        Point(0.f, -2.5f, 22.f),   Point(0.f, -2.f, 26.f),    Point(2.f, -2.f, 34.f),    Point(4.f, -2.f, 42.f),
        Point(4.f, -2.f, 46.f),    Point(6.f, -3.f, 54.f),    Point(12.f, -4.f, 60.f),   Point(22.f, -5.f, 60.f),
        Point(30.f, -6.f, 54.f),   Point(40.f, -5.f, 42.f),   Point(42.f, -5.f, 36.f),   Point(40.f, -5.f, 30.f),
        Point(34.f, -5.f, 28.f),   Point(30.f, -5.f, 28.f),   Point(26.f, -7.5f, 28.f),  Point(22.f, -8.f, 28.f),
        Point(14.f, -12.f, 32.f),  Point(10.f, -12.f, 36.f),  Point(2.f, -10.f, 40.f),   Point(-4.f, -10.f, 38.f),
        Point(-6.f, -10.f, 32.f),  Point(-4.f, -10.f, 24.f),  Point(4.f, -10.f, 18.f),   Point(16.f, -10.f, 14.f),
        Point(20.f, -100.f, 13.f),
    };
}

TunnelChoreography::TunnelChoreography(const std::string& splinePath) {
    setName("TunnelChoreography");
    // Set before any state is built, so the file name is in place when buildSpline runs at the
    // end.
    setSplineFile(splinePath);
    setObjectCount(1);
    const std::vector<Point> points = controlPoints();

    // The first state only places the object. Nothing precedes it, so it gets no path.
    State* s = newState("t0");
    s->setPosition(0, points[0]);
    appendState(s);
    for (size_t i = 1; i < points.size(); ++i) {
        s = newState("t" + std::to_string(i));
        s->setPosition(0, points[i]);
        // Each later state builds its path from the previous state's position, with no attractor
        // and density 0.
        s->buildPaths(nullptr, 0.f);
        appendState(s);
    }
    // Runs only after every state is appended, so the spline spans the whole chain.
    buildSpline(0, 100);
}

}  // namespace cgy
