// OfflineMixer: the rules of SDL_mixer 1.2's audio callback (music first, then channels 0..7,
// each scaled by volume / 128 and added with clipping to 16 bit), cut at every event's frame.
// Fade steps, loop counts and finished reports were checked against SDL_mixer 1.2.12's output.
#include "audio/OfflineMixer.h"

#include <algorithm>

namespace audio {

namespace {

int clampVolume(int volume) { return volume > kMaxVolume ? kMaxVolume : volume; }

// Adds count samples of src scaled by volume / 128 onto dst, clipping after each addition the
// way SDL_MixAudio does (the quotient rounds towards zero).
void addScaled(int16_t* dst, const int16_t* src, int64_t count, int volume) {
    if (volume == 0) return;
    for (int64_t i = 0; i < count; ++i) {
        int sum = dst[i] + src[i] * volume / kMaxVolume;
        if (sum > 32767) sum = 32767;
        if (sum < -32768) sum = -32768;
        dst[i] = static_cast<int16_t>(sum);
    }
}

}  // namespace

void OfflineMixer::playMusic(const Pcm* music, int loops, double fromMs) {
    music_ = Music();  // replaces what plays, without a report
    if (!music || music->frames() == 0) return;
    music_.pcm = music;
    music_.loops = loops == 1 ? 0 : loops;
    music_.playing = true;
    music_.volume = musicVolume_;
    // libvorbisfile's time seek: the frame int64(seconds × rate); past the end it does not move.
    const int64_t start = fromMs > 0.0 ? static_cast<int64_t>(fromMs / 1000.0 * kSampleRate) : 0;
    music_.next = start < music->frames() ? start : 0;
}

void OfflineMixer::fadeOutMusic(int ms) {
    if (ms <= 0) {
        haltMusic();
        return;
    }
    if (!music_.playing) return;
    const int steps = (ms + kFadeStepMs - 1) / kFadeStepMs;
    if (music_.fading) {
        music_.fadeStep = music_.fadeStep * steps / music_.fadeSteps;
        music_.fadeSteps = steps;
        return;
    }
    music_.fading = true;
    music_.fadeStep = 0;
    music_.fadeSteps = steps;
    music_.nextStepAt = position_ + kDeviceBufferFrames;
    stepFade();  // the first step is taken at once, as by the next live buffer
}

void OfflineMixer::haltMusic() { music_ = Music(); }

void OfflineMixer::setMusicVolume(int volume) {
    if (volume < 0) return;
    musicVolume_ = clampVolume(volume);
    if (music_.playing && !music_.fading) music_.volume = musicVolume_;
}

void OfflineMixer::setChannelVolume(int channel, int volume) {
    if (volume < 0) return;
    if (channel == -1) {
        for (Channel& each : channels_) each.volume = clampVolume(volume);
    } else if (channel >= 0 && channel < kMixChannels) {
        channels_[channel].volume = clampVolume(volume);
    }
}

int OfflineMixer::channelVolume(int channel) const {
    return channel >= 0 && channel < kMixChannels ? channels_[channel].volume : 0;
}

int OfflineMixer::playClip(int channel, const Pcm* clip) {
    if (!clip || clip->frames() == 0) return -1;
    if (channel == -1) {
        for (int c = 0; c < kMixChannels && channel == -1; ++c)
            if (!channelPlaying(c)) channel = c;
        if (channel == -1) return -1;
    }
    if (channel < 0 || channel >= kMixChannels) return -1;
    if (channelPlaying(channel) && channelFinished_) channelFinished_(channel);
    Channel& target = channels_[channel];
    target.clip = clip;
    target.next = 0;
    target.active = true;
    return channel;
}

void OfflineMixer::haltChannel(int channel) {
    if (channel == -1) {
        for (int c = 0; c < kMixChannels; ++c) haltChannel(c);
        return;
    }
    if (channel < 0 || channel >= kMixChannels) return;
    if (channelPlaying(channel) && channelFinished_) channelFinished_(channel);
    channels_[channel].active = false;
}

bool OfflineMixer::channelPlaying(int channel) const {
    // A clip whose last frame was mixed plays until it has reported, as a live channel plays
    // until the callback reaches its end: a handler of another channel finished at the same
    // frame still finds it playing.
    if (channel == -1) {
        for (const Channel& each : channels_)
            if (each.active) return true;
        return false;
    }
    return channel >= 0 && channel < kMixChannels && channels_[channel].active;
}

int64_t OfflineMixer::framesLeft(const Channel& channel) const {
    return channel.active ? channel.clip->frames() - channel.next : 0;
}

void OfflineMixer::mixTo(int64_t frame, std::vector<int16_t>& out) {
    for (;;) {
        reportDue();
        if (position_ >= frame) return;
        // Mix up to the next frame where something happens: every due event was just handled,
        // so each bound lies beyond position_.
        int64_t end = frame;
        if (music_.playing) {
            end = std::min(end, position_ + music_.pcm->frames() - music_.next);
            if (music_.fading) end = std::min(end, music_.nextStepAt);
        }
        for (const Channel& channel : channels_)
            if (channel.active) end = std::min(end, position_ + framesLeft(channel));
        render(end - position_, out);
        position_ = end;
    }
}

void OfflineMixer::reportDue() {
    // The fade's step comes first, as at the start of a live buffer.
    if (music_.playing && music_.fading && position_ >= music_.nextStepAt) {
        music_.nextStepAt += kDeviceBufferFrames;
        stepFade();
    }
    if (music_.playing && music_.next >= music_.pcm->frames()) {
        if (music_.loops != 0)
            repeatMusic();
        else
            endMusic();
    }
    for (int c = 0; c < kMixChannels; ++c) {
        Channel& channel = channels_[c];
        if (!channel.active || framesLeft(channel) > 0) continue;
        channel.active = false;
        if (channelFinished_) channelFinished_(c);  // may play on: the next clip starts here
    }
}

void OfflineMixer::stepFade() {
    if (music_.fadeStep++ < music_.fadeSteps) {
        music_.volume = musicVolume_ * (music_.fadeSteps - music_.fadeStep) / music_.fadeSteps;
    } else {
        endMusic();
    }
}

void OfflineMixer::repeatMusic() {
    if (music_.loops > 0) --music_.loops;
    music_.next = 0;
    music_.volume = musicVolume_;  // SDL_mixer restarts the music at the full music volume
    // A repeat inside a live buffer mixes the rest of the buffer through the fade once more, one
    // step further; a repeat on a buffer's first frame keeps the full volume for that buffer.
    if (music_.fading && position_ != music_.nextStepAt - kDeviceBufferFrames) stepFade();
}

void OfflineMixer::endMusic() {
    music_ = Music();
    if (musicFinished_) musicFinished_();
}

void OfflineMixer::render(int64_t frames, std::vector<int16_t>& out) {
    const size_t base = out.size();
    out.resize(base + static_cast<size_t>(frames) * 2, 0);
    int16_t* dst = out.data() + base;
    if (music_.playing) {
        addScaled(dst, music_.pcm->samples.data() + music_.next * 2, frames * 2, music_.volume);
        music_.next += frames;
    }
    for (Channel& channel : channels_) {
        if (!channel.active) continue;
        // The clip's own volume is 128, so the channel's volume × 128 / 128 is the channel's.
        addScaled(dst, channel.clip->samples.data() + channel.next * 2, frames * 2, channel.volume);
        channel.next += frames;
    }
}

}  // namespace audio
