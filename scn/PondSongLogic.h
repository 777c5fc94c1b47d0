// Pond song without GL: the sung onsets of the face's song, and the face's singing intensity
// ("OhFactor") they give at a moment of the song as it is heard.
#pragma once
#include <string>
#include <vector>

namespace scn {

struct SongOnset {
    double ms;   // into the song
    float peak;  // the intensity at the onset, 1.9..2.1
};

constexpr double kSongDecayPerMs = 0.005;  // the intensity sinks back to 1 at this rate

// Reads the onset file's text: a "#" comment line or "<ms> <peak>" per line, ms ascending from 0,
// peaks from 1 to 3. Returns true with onsets filled, or false with the reason (line number and
// what is wrong) when the text is damaged or holds no onset.
bool parseSongOnsets(const std::string& text, std::vector<SongOnset>& onsets, std::string& reason);

// The intensity at songMs: the peak of the last onset at or before it, less kSongDecayPerMs per
// ms since, never below 1; 1 before the first onset.
float songOhFactor(const std::vector<SongOnset>& onsets, double songMs);

}  // namespace scn
