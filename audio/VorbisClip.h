// VorbisClip: an OGG Vorbis file decoded completely with libvorbisfile into 22050 Hz stereo PCM.
// Mono is doubled onto both sides and other rates are resampled linearly; more than two
// channels are refused. Never crashes or hangs on garbage, cut files or directories.
#pragma once
#include <string>

#include "audio/Pcm.h"

namespace audio {

enum class DecodeResult {
    kOk,
    kCannotOpen,   // the file does not exist or may not be read
    kNotVorbis,    // unreadable, or not an Ogg Vorbis stream (garbage, a directory, empty)
    kDamaged,      // a decoding error after the headers
    kUnsupported,  // more than two channels, or parts of a chained file in different formats
};

// Decodes the whole file at path into pcm. On failure pcm is empty and error holds a one-line
// reason with the path ("Couldn't open <path>" when the file cannot be opened). A file cut short
// decodes up to the cut, as SDL_mixer loads it.
DecodeResult decodeVorbisFile(const std::string& path, Pcm& pcm, std::string& error);

// Interleaved 16-bit PCM of 1 or 2 channels at rate Hz as 22050 Hz stereo: a mono frame goes to
// both sides; another rate is resampled linearly to floor(frames × 22050 / rate) frames.
Pcm toMixerFormat(const std::vector<int16_t>& samples, int channels, long rate);

}  // namespace audio
