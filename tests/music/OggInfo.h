// Test helper: sample rate, channel count and length of an Ogg Vorbis file from its pages.
#pragma once
#include <string>

struct OggInfo {
    bool valid = false;
    int channels = 0;
    int sampleRate = 0;     // Hz
    double durationS = 0;   // last page's granule position / sample rate
};

// Reads the Vorbis identification header and the last page's granule position of the file.
OggInfo readOggInfo(const std::string& path);
