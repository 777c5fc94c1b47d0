// MixerSound: the sound interface played live through SDL_mixer.
#pragma once
#include <SDL_mixer.h>

#include <vector>

#include "core/Sound.h"

namespace rt {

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

    // Frees every music and clip loaded (after the mixer was closed, or before it opens).
    void release();

private:
    std::vector<Mix_Music*> music_;  // loader thread appends; read after it was joined
    std::vector<Mix_Chunk*> clips_;
};

}  // namespace rt
