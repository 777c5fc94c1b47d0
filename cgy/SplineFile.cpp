// readSplineSamples: scanf-style reader of the spline sample file.
#include "cgy/SplineFile.h"

#include <cstdio>

namespace cgy {

SplineReadResult readSplineSamples(const std::string& fileName, std::vector<std::vector<Point>>& segments) {
    SplineReadResult result;
    std::FILE* f = std::fopen(fileName.c_str(), "r");
    if (!f) return result;
    result.readable = true;
    const int n = static_cast<int>(segments.size());
    int segment = 0;
    float x = 0.f, y = 0.f, z = 0.f;
    while (std::fscanf(f, "%d %f %f %f", &segment, &x, &y, &z) == 4) {
        if (segment < 0 || segment >= n) {
            std::fprintf(stderr, "w> %s: segment index %d outside 0..%d, record skipped\n", fileName.c_str(),
                         segment, n - 1);
            ++result.skipped;
            continue;
        }
        segments[static_cast<size_t>(segment)].push_back(Point(x, y, z));
        ++result.records;
    }
    if (std::ferror(f)) result.readable = false;
    std::fclose(f);
    return result;
}

}  // namespace cgy
