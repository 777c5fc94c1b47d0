// MixerSound: the sound interface played live through SDL_mixer.
#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Sound.h"
#include "runtime/PlayedSound.h"

namespace rt {

// The monotonic clock (CLOCK_MONOTONIC) in microseconds: the time base of PlayedSound.
int64_t monotonicUs();

// Threads: load* run on the loader thread, everything else on the main thread. The title plays
// its theme while the loader still loads the other scenes' sound, so the tables of what was
// loaded are read and appended under one mutex.
class MixerSound : public core::Sound {
public:
    ~MixerSound() override { release(); }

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
    double lastStartLeadMs() override { return lastLeadMs_; }

    // Once the mixer is open (chunkFrames as asked of it): counts what the mixer hands to the
    // device from then on, through its post-mix hook.
    void attachDevice(int chunkFrames);
    // What the listener has heard since the music last started (see PlayedSound); kNone before
    // attachDevice.
    PlayedSound::Reading heardSinceMusicMs(double& ms, bool* late = nullptr) const;
    // Frames of the device's buffer as last handed, and the chunk asked for.
    int deviceBufferFrames() const { return played_ ? played_->bufferFrames() : 0; }
    int deviceHeldFrames() const { return played_ ? played_->heldFrames() : 0; }
    int chunkFrames() const { return chunkFrames_; }
    int deviceRate() const { return played_ ? played_->rate() : 0; }

    // Frees every music and clip loaded (after the mixer was closed, or before it opens).
    void release();

private:
    // The loaded music and clips, at their handles' indices: the loader thread appends while the
    // main thread plays what is already there (tablesMutex_).
    Mix_Music* musicAt(int music) const;
    Mix_Chunk* clipAt(int clip) const;
    mutable std::mutex tablesMutex_;
    std::vector<Mix_Music*> music_;
    std::vector<Mix_Chunk*> clips_;
    std::unique_ptr<PlayedSound> played_;  // set before the first play; fed on the audio thread
    int bytesPerFrame_ = 4;
    int chunkFrames_ = 0;
    double lastLeadMs_ = 0.0;  // main thread
};

}  // namespace rt
