// RecorderSound: the sound interface on a virtual clock: every call goes to an OfflineMixer at
// the current sample frame, the mix is rendered as the clock advances, and every event is logged
// with its sample frame (22050 Hz), so a recording sounds as the live demo plays.
#pragma once
#include <string>
#include <vector>

#include "audio/OfflineMixer.h"
#include "audio/Pcm.h"
#include "core/Sound.h"

namespace audio {

// Threads: load* run on the loader thread and only append to the tables of loaded sound; every
// other call, advanceTo included, runs on the main thread, and play* read the tables only after
// the loader was joined (a recording waits for the loader before its first frame). The
// channel-finished handler is called on the main thread: from advanceTo at the frame where a
// clip ends, or from haltChannel and playClip for a channel they halt or replace. Nothing is
// locked.
class RecorderSound : public core::Sound {
public:
    RecorderSound();
    ~RecorderSound() override;
    RecorderSound(const RecorderSound&) = delete;
    RecorderSound& operator=(const RecorderSound&) = delete;

    // Decode the whole file; SDL_mixer's words for a file that cannot be opened ("Couldn't open
    // '<path>'" for music, "Couldn't open <path>" for a clip), the decoder's otherwise.
    int loadMusic(const std::string& path, std::string& error) override;
    int loadClip(const std::string& path, std::string& error) override;
    void playMusic(int music, int loops, double fromMs) override;
    void fadeOutMusic(int ms) override;
    void haltMusic() override;
    void setMusicVolume(int volume) override;
    void playClip(int channel, int clip, int volume) override;
    void haltChannel(int channel) override;
    bool channelPlaying(int channel) override;
    void onChannelFinished(ChannelFinished handler) override;

    // Mixes from the last position up to the frame floor(virtualMs × 22050 / 1000) and appends
    // the interleaved stereo samples to out (nothing when that frame is not ahead). Calls made
    // after it take effect at that frame: call it with a frame's time before the frame's update.
    void advanceTo(double virtualMs, std::vector<int16_t>& out);
    // Sample frames rendered so far.
    int64_t position() const { return mixer_.position(); }
    // One line per event, "<frame> <event>", in the order they happened, e.g.
    // "22050 clip 3 on channel 0 at volume 40".
    const std::vector<std::string>& log() const { return log_; }

private:
    void record(const std::string& event);

    std::vector<Pcm*> music_;  // owned; the loader thread appends
    std::vector<Pcm*> clips_;  // owned; the loader thread appends
    OfflineMixer mixer_;
    ChannelFinished handler_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace audio
