// OfflineMixer: SDL_mixer 1.2's mixing replayed on a clock of sample frames at 22050 Hz: one music,
// eight channels, volumes 0..128, the music's stepped fade-out and the channel-finished reports,
// each taking effect at the sample frame where it is issued. Pure logic: no SDL, no files.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "audio/Pcm.h"

namespace audio {

constexpr int kMixChannels = 8;   // SDL_mixer's MIX_CHANNELS
constexpr int kMaxVolume = 128;   // MIX_MAX_VOLUME
// The live device's buffer (sample frames); SDL_mixer steps a music fade once per buffer.
constexpr int kDeviceBufferFrames = 4096;
// SDL_mixer's ms per fade step: int(4096 × 1000 / 22050).
constexpr int kFadeStepMs = 185;

class OfflineMixer {
public:
    // Called with the number of a channel whose clip has ended, or that is halted or replaced.
    using ChannelFinished = std::function<void(int channel)>;
    // Called when the music ends by itself or at the end of its fade (not when it is halted).
    using MusicFinished = std::function<void()>;

    // Sample frames mixed so far: every call below takes effect at this frame.
    int64_t position() const { return position_; }

    // Plays music (not owned; it must outlive its playing) from fromMs (ms into it; a position
    // past its end plays it from the start), replacing the music that plays. loops as SDL_mixer
    // counts them: 0 and 1 play it once, n > 1 plays it n + 1 times, -1 for ever; a repeat starts
    // at the beginning without a gap. Empty or null music plays nothing.
    void playMusic(const Pcm* music, int loops, double fromMs);
    // Fades the music out over ceil(ms / 185) steps, one per 4096 frames from now, the volume of
    // step k being musicVolume × (steps − k) / steps; halts it after the last step. ms <= 0 halts
    // it now. Asked again during a fade, the fade goes on from the same point, rescaled to ms.
    void fadeOutMusic(int ms);
    void haltMusic();
    // Music volume 0..128 (above is 128, negative keeps it). During a fade it is heard from the
    // next step on.
    void setMusicVolume(int volume);
    int musicVolume() const { return musicVolume_; }
    bool musicPlaying() const { return music_.playing; }

    // Channel volume 0..128 (above is 128, negative keeps it); channel -1 sets every channel.
    void setChannelVolume(int channel, int volume);
    int channelVolume(int channel) const;
    // Plays the clip (not owned) once on channel, or on the first free one with -1; a clip that
    // plays there is halted first and reports finished while it still counts as playing. Returns
    // the channel, or -1 (no free channel, a channel out of range, an empty or null clip).
    int playClip(int channel, const Pcm* clip);
    // Halts the channel, or all with -1 in order; each that was playing reports finished while it
    // still counts as playing, then stops.
    void haltChannel(int channel);
    // Whether the channel (any channel with -1) plays a clip that has not reported finished.
    bool channelPlaying(int channel) const;

    void onChannelFinished(ChannelFinished handler) { channelFinished_ = std::move(handler); }
    void onMusicFinished(MusicFinished handler) { musicFinished_ = std::move(handler); }

    // Mixes from position() up to frame (exclusive) and appends the interleaved stereo samples to
    // out. A clip reports finished at the frame after its last sample, from inside this call and
    // with the channel no longer playing, so a handler that plays on continues without a gap.
    void mixTo(int64_t frame, std::vector<int16_t>& out);

private:
    struct Channel {
        const Pcm* clip = nullptr;
        int64_t next = 0;      // next frame of the clip to mix
        bool active = false;   // a clip is assigned whose end has not been reported
        int volume = kMaxVolume;
    };
    struct Music {
        const Pcm* pcm = nullptr;
        int64_t next = 0;      // next frame to mix
        bool playing = false;
        int loops = 0;         // repeats left; negative for ever
        int volume = kMaxVolume;  // the volume it is mixed at
        bool fading = false;
        int fadeStep = 0;
        int fadeSteps = 0;
        int64_t nextStepAt = 0;  // frame of the next fade step
    };

    int64_t framesLeft(const Channel& channel) const;
    void reportDue();            // fade steps, music ends and repeats, clip ends due at position_
    void stepFade();             // the fade's next volume, or the end after its last step
    void repeatMusic();
    void endMusic();             // stops the music and reports it finished
    void render(int64_t frames, std::vector<int16_t>& out);

    int64_t position_ = 0;
    int musicVolume_ = kMaxVolume;
    Music music_;
    Channel channels_[kMixChannels];
    ChannelFinished channelFinished_;
    MusicFinished musicFinished_;
};

}  // namespace audio
