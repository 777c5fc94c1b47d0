// VorbisClip: libvorbisfile reads the file (ov_open / ov_read, 16-bit signed in the host's byte
// order, as SDL_mixer reads it); the result is converted to the mixer's 22050 Hz stereo.
// A gap in the pages (OV_HOLE) is skipped; any other read error refuses the file as damaged.
#include "audio/VorbisClip.h"

#include <cmath>
#include <cstdio>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace audio {

namespace {

constexpr int kReadBytes = 16384;  // bytes asked of ov_read per call
// Longest decode that is reserved in advance: a garbage granule position must not allocate.
constexpr ogg_int64_t kMaxReserveFrames = ogg_int64_t(kSampleRate) * 60 * 20;

int hostIsBigEndian() {
    const uint16_t one = 1;
    return *reinterpret_cast<const unsigned char*>(&one) == 0 ? 1 : 0;
}

// Reads every sample of an opened file; vf is cleared (and the file closed) by the caller.
DecodeResult readAll(OggVorbis_File& vf, const std::string& path, Pcm& pcm, std::string& error) {
    const vorbis_info* first = ov_info(&vf, -1);
    if (!first) {
        error = "Not an Ogg Vorbis audio stream: " + path;
        return DecodeResult::kNotVorbis;
    }
    const int channels = first->channels;
    const long rate = first->rate;
    if (channels < 1 || channels > 2) {
        error = path + ": " + std::to_string(channels) + " channels (only mono and stereo play)";
        return DecodeResult::kUnsupported;
    }
    std::vector<int16_t> raw;
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0 && total <= kMaxReserveFrames) raw.reserve(size_t(total) * size_t(channels));

    const int bigEndian = hostIsBigEndian();
    char buffer[kReadBytes];
    for (;;) {
        int section = 0;
        const long got = ov_read(&vf, buffer, kReadBytes, bigEndian, 2, 1, &section);
        if (got == 0) break;          // end of the stream, or of the data of a cut file
        if (got == OV_HOLE) continue;  // a gap in the pages: libvorbisfile resynchronises
        if (got < 0) {
            error = "Damaged Ogg Vorbis stream: " + path;
            return DecodeResult::kDamaged;
        }
        const vorbis_info* part = ov_info(&vf, section);
        if (!part || part->channels != channels || part->rate != rate) {
            error = path + ": its chained parts differ in channels or sample rate";
            return DecodeResult::kUnsupported;
        }
        const size_t count = size_t(got) / sizeof(int16_t);
        const int16_t* samples = reinterpret_cast<const int16_t*>(buffer);
        raw.insert(raw.end(), samples, samples + count);
    }
    raw.resize(raw.size() - raw.size() % size_t(channels));  // whole frames only
    pcm = toMixerFormat(raw, channels, rate);
    return DecodeResult::kOk;
}

}  // namespace

DecodeResult decodeVorbisFile(const std::string& path, Pcm& pcm, std::string& error) {
    pcm.samples.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "Couldn't open " + path;
        return DecodeResult::kCannotOpen;
    }
    OggVorbis_File vf;
    const int opened = ov_open(file, &vf, nullptr, 0);
    if (opened < 0) {
        std::fclose(file);  // ov_open leaves the file to the caller when it fails
        error = (opened == OV_EREAD ? "Couldn't read " : "Not an Ogg Vorbis audio stream: ") + path;
        return DecodeResult::kNotVorbis;
    }
    const DecodeResult result = readAll(vf, path, pcm, error);  // fills pcm only when it succeeds
    ov_clear(&vf);  // closes the file
    return result;
}

Pcm toMixerFormat(const std::vector<int16_t>& samples, int channels, long rate) {
    Pcm pcm;
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    if (frames == 0) return pcm;
    auto left = [&](int64_t i) { return int(samples[size_t(i * channels)]); };
    auto right = [&](int64_t i) { return int(samples[size_t(i * channels + channels - 1)]); };
    if (rate == kSampleRate) {
        pcm.samples.resize(size_t(frames) * 2);
        for (int64_t i = 0; i < frames; ++i) {
            pcm.samples[size_t(2 * i)] = int16_t(left(i));
            pcm.samples[size_t(2 * i + 1)] = int16_t(right(i));
        }
        return pcm;
    }
    // Output frame i sits at source position i × rate / 22050, between frames j and j + 1.
    const int64_t outFrames = frames * kSampleRate / rate;
    pcm.samples.resize(size_t(outFrames) * 2);
    for (int64_t i = 0; i < outFrames; ++i) {
        const int64_t at = i * rate;
        const int64_t j = at / kSampleRate;
        const int64_t k = j + 1 < frames ? j + 1 : j;
        const double w = double(at % kSampleRate) / kSampleRate;
        pcm.samples[size_t(2 * i)] = int16_t(std::lround(left(j) + (left(k) - left(j)) * w));
        pcm.samples[size_t(2 * i + 1)] = int16_t(std::lround(right(j) + (right(k) - right(j)) * w));
    }
    return pcm;
}

}  // namespace audio
