// Pond song: parsing the onset file and the decaying intensity after each onset.
#include "scn/PondSongLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace scn {

bool parseSongOnsets(const std::string& text, std::vector<SongOnset>& onsets, std::string& reason) {
    std::vector<SongOnset> read;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Blank and "#" lines still advance number, so a reason names the line as it stands in the
        // text.
        if (line.empty() || line[0] == '#') continue;
        const char* p = line.c_str();
        char* end = nullptr;
        const double ms = std::strtod(p, &end);
        // strtod leaves end at p when nothing parses, and the second read starts where the first
        // stopped.
        const bool msRead = end != p;
        p = end;
        const double peak = std::strtod(p, &end);
        const bool peakRead = end != p;
        while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
        if (!msRead || !peakRead || *end != '\0' || !std::isfinite(ms) || !std::isfinite(peak)) {
            reason = "line " + std::to_string(number) + " is not \"<ms> <peak>\"";
            return false;
        }
        // An equal time is rejected too, so ms strictly ascends, which the binary search in
        // songOhFactor relies on.
        if (ms < 0.0 || (!read.empty() && ms <= read.back().ms)) {
            reason = "line " + std::to_string(number) + ": onsets must ascend from 0 ms";
            return false;
        }
        if (peak < 1.0 || peak > 3.0) {
            reason = "line " + std::to_string(number) + ": peak outside 1..3";
            return false;
        }
        read.push_back(SongOnset{ms, static_cast<float>(peak)});
    }
    if (read.empty()) {
        reason = "no onsets";
        return false;
    }
    // onsets changes only on success; on failure it keeps its old contents while reason is
    // overwritten.
    onsets.swap(read);
    return true;
}

float songOhFactor(const std::vector<SongOnset>& onsets, double songMs) {
    // upper_bound finds the first onset strictly after songMs, so an onset at exactly songMs is
    // taken as the last one.
    const auto after = std::upper_bound(onsets.begin(), onsets.end(), songMs,
                                        [](double t, const SongOnset& o) { return t < o.ms; });
    if (after == onsets.begin()) return 1.f;
    const SongOnset& last = *(after - 1);
    // For example, with peak 2.0 at 1000 ms and songMs 1100, the value is 2.0 - 100 x 0.005 = 1.5;
    // from 1200 ms on it is 1.
    const double value = last.peak - (songMs - last.ms) * kSongDecayPerMs;
    return value > 1.0 ? static_cast<float>(value) : 1.f;
}

}  // namespace scn
