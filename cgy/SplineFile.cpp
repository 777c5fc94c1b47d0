// readSplineSamples: scanf-style reader of the spline sample file, counting lines for its warnings.
#include "cgy/SplineFile.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "core/Console.h"

namespace cgy {

namespace {

// Skips white space as a scanf directive would, counting the line ends passed.
void skipSpace(std::FILE* f, int& line) {
    int c;
    while ((c = std::getc(f)) != EOF) {
        if (c == '\n') {
            ++line;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') {
            std::ungetc(c, f);
            return;
        }
    }
}

bool usable(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxSplineCoordinate; }

}  // namespace

SplineReadResult readSplineSamples(const std::string& fileName, std::vector<std::vector<Point>>& segments) {
    SplineReadResult result;
    std::FILE* f = std::fopen(fileName.c_str(), "r");
    if (!f) return result;
    result.readable = true;
    const int n = static_cast<int>(segments.size());
    int line = 1;
    for (;;) {
        // One record, number by number, so that the record's first line is known.
        long segment = 0;
        float v[3] = {0.f, 0.f, 0.f};
        skipSpace(f, line);
        const int recordLine = line;
        if (std::fscanf(f, "%ld", &segment) != 1) break;
        int got = 0;
        for (; got < 3; ++got) {
            skipSpace(f, line);
            if (std::fscanf(f, "%f", &v[got]) != 1) break;
        }
        if (got < 3) break;
        if (!usable(v[0]) || !usable(v[1]) || !usable(v[2])) {
            core::warn("%s:%d: sample (%g, %g, %g) is not a finite coordinate within +-%g, record skipped",
                       fileName.c_str(), recordLine, v[0], v[1], v[2], double(kMaxSplineCoordinate));
            ++result.badSamples;
            continue;
        }
        if (segment < 0 || segment >= n) {
            const int shown = segment < INT_MIN ? INT_MIN : segment > INT_MAX ? INT_MAX : int(segment);
            core::warn("%s: segment index %d outside 0..%d, record skipped", fileName.c_str(), shown, n - 1);
            ++result.skipped;
            continue;
        }
        segments[static_cast<size_t>(segment)].push_back(Point(v[0], v[1], v[2]));
        ++result.records;
    }
    if (std::ferror(f)) result.readable = false;
    std::fclose(f);
    return result;
}

}  // namespace cgy
