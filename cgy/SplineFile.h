// readSplineSamples: reads spline samples, records "segment x y z", into one list per segment.
#pragma once
#include <string>
#include <vector>

#include "cgy/Point.h"

namespace cgy {

// Name of the tunnel's sample file, opened relative to the working directory.
constexpr const char* kSplineFileName = "splinepoints.txt";

// Largest coordinate magnitude a sample may have (scene units); anything farther is damage.
constexpr float kMaxSplineCoordinate = 1e6f;

// Outcome of reading a sample file.
struct SplineReadResult {
    bool readable = false;  // the file could be opened and read without an I/O error
    int records = 0;      // records appended to a segment
    int skipped = 0;      // records whose segment index lay outside the list (each warned about)
    int badSamples = 0;   // records with a coordinate not finite or beyond kMaxSplineCoordinate (each warned about)
};

// Reads records "%d %f %f %f" until end of file or the first incomplete record, appending (x, y, z) to
// segments[segment] in file order. A record whose segment index lies outside 0..segments.size()-1 is
// skipped with one "w> " line on stderr naming the file and the index; a record with a coordinate that
// is not finite or lies beyond +-kMaxSplineCoordinate is skipped with one "w> " line naming the file and
// the line the record starts on. Reading goes on after a skipped record.
SplineReadResult readSplineSamples(const std::string& fileName, std::vector<std::vector<Point>>& segments);

}  // namespace cgy
