// RecorderSound: each call of the sound interface maps onto the offline mixer, as MixerSound maps
// it onto SDL_mixer (a clip at a volume sets the channel's volume first), and leaves a log line:
// "<frame> <event>", the frame being where the event takes effect (sample frames at 22050 Hz).
#include "audio/RecorderSound.h"

#include <cstdio>

#include "audio/VorbisClip.h"

namespace audio {

namespace {

// The decoded file in table, or -1 with the reason in error.
int load(const std::string& path, bool music, std::vector<Pcm*>& table, std::string& error) {
    Pcm* pcm = new Pcm;
    const DecodeResult result = decodeVorbisFile(path, *pcm, error);
    if (result != DecodeResult::kOk) {
        delete pcm;
        // Mix_LoadMUS quotes the path; SDL_RWFromFile, which opens a clip, does not.
        if (result == DecodeResult::kCannotOpen && music) error = "Couldn't open '" + path + "'";
        return -1;
    }
    table.push_back(pcm);
    return static_cast<int>(table.size()) - 1;
}

}  // namespace

RecorderSound::RecorderSound() {
    mixer_.onChannelFinished([this](int channel) {
        record("channel " + std::to_string(channel) + " finished");
        if (handler_) handler_(channel);
    });
    mixer_.onMusicFinished([this] { record("music finished"); });
}

RecorderSound::~RecorderSound() {
    for (Pcm* pcm : clips_) delete pcm;
    for (Pcm* pcm : music_) delete pcm;
}

int RecorderSound::loadMusic(const std::string& path, std::string& error) {
    return load(path, true, music_, error);
}

int RecorderSound::loadClip(const std::string& path, std::string& error) {
    return load(path, false, clips_, error);
}

void RecorderSound::playMusic(int music, int loops, double fromMs) {
    if (music < 0 || music >= static_cast<int>(music_.size())) return;
    char from[32];
    std::snprintf(from, sizeof from, "%.10g", fromMs > 0.0 ? fromMs : 0.0);
    record("music " + std::to_string(music) + " from " + from + " ms loops " + std::to_string(loops));
    mixer_.playMusic(music_[music], loops, fromMs);
}

void RecorderSound::fadeOutMusic(int ms) {
    record("music fade over " + std::to_string(ms) + " ms");
    mixer_.fadeOutMusic(ms);
}

void RecorderSound::haltMusic() {
    record("music halt");
    mixer_.haltMusic();
}

void RecorderSound::setMusicVolume(int volume) {
    record("music volume " + std::to_string(volume));
    mixer_.setMusicVolume(volume);
}

void RecorderSound::playClip(int channel, int clip, int volume) {
    mixer_.setChannelVolume(channel, volume);
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) {
        if (volume >= 0)
            record("channel " + std::to_string(channel) + " volume " + std::to_string(volume));
        return;
    }
    const int played = mixer_.playClip(channel, clips_[clip]);
    if (played >= 0)
        record("clip " + std::to_string(clip) + " on channel " + std::to_string(played) +
               " at volume " + std::to_string(mixer_.channelVolume(played)));
}

void RecorderSound::haltChannel(int channel) {
    record(channel == -1 ? std::string("all channels halt") : "channel " + std::to_string(channel) + " halt");
    mixer_.haltChannel(channel);
}

bool RecorderSound::channelPlaying(int channel) { return mixer_.channelPlaying(channel); }

void RecorderSound::onChannelFinished(ChannelFinished handler) { handler_ = handler; }

void RecorderSound::advanceTo(double virtualMs, std::vector<int16_t>& out) {
    if (!(virtualMs > 0.0)) return;  // before the start, or not a number: nothing to mix
    mixer_.mixTo(frameAtMs(virtualMs), out);
}

void RecorderSound::record(const std::string& event) {
    log_.push_back(std::to_string(mixer_.position()) + " " + event);
}

}  // namespace audio
