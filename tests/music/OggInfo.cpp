// Minimal Ogg page parse: Vorbis identification header of the first page, granule of the last.
#include "OggInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

uint64_t littleEndian(const unsigned char* p, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

}  // namespace

OggInfo readOggInfo(const std::string& path) {
    OggInfo info;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 58 || std::memcmp(bytes.data(), "OggS", 4) != 0) return info;

    // First page: 27-byte header, segment table, then the identification packet.
    const size_t segments = bytes[26];
    const size_t packet = 27 + segments;
    if (bytes.size() < packet + 16 || std::memcmp(&bytes[packet], "\x01vorbis", 7) != 0) return info;
    info.channels = bytes[packet + 11];
    info.sampleRate = int(littleEndian(&bytes[packet + 12], 4));

    // Last page: the last capture pattern with stream version 0 and the end-of-stream flag.
    for (size_t at = bytes.size() - 27; at > 0; --at) {
        if (std::memcmp(&bytes[at], "OggS", 4) == 0 && bytes[at + 4] == 0 && (bytes[at + 5] & 4)) {
            const uint64_t granule = littleEndian(&bytes[at + 6], 8);
            if (info.sampleRate > 0) {
                info.durationS = double(granule) / info.sampleRate;
                info.valid = true;
            }
            break;
        }
    }
    return info;
}
