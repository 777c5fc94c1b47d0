// MixerSound: each call maps onto one SDL_mixer call (two for a clip at a volume).
#include "runtime/MixerSound.h"

namespace rt {

int MixerSound::loadMusic(const std::string& path, std::string& error) {
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        error = Mix_GetError();
        return -1;
    }
    music_.push_back(music);
    return static_cast<int>(music_.size()) - 1;
}

int MixerSound::loadClip(const std::string& path, std::string& error) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    const std::string openError = stream ? "" : SDL_GetError();  // the mixer overwrites it
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (!chunk) {
        error = stream ? Mix_GetError() : openError;
        return -1;
    }
    clips_.push_back(chunk);
    return static_cast<int>(clips_.size()) - 1;
}

void MixerSound::playMusic(int music, int loops, double fromMs) {
    if (music < 0 || music >= static_cast<int>(music_.size())) return;
    if (fromMs > 0.0)
        Mix_FadeInMusicPos(music_[music], loops, 0, fromMs / 1000.0);
    else
        Mix_PlayMusic(music_[music], loops);
}

void MixerSound::fadeOutMusic(int ms) { Mix_FadeOutMusic(ms); }

void MixerSound::haltMusic() { Mix_HaltMusic(); }

void MixerSound::setMusicVolume(int volume) { Mix_VolumeMusic(volume); }

void MixerSound::playClip(int channel, int clip, int volume) {
    if (volume >= 0) Mix_Volume(channel, volume);
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return;
    Mix_PlayChannel(channel, clips_[clip], 0);
}

void MixerSound::haltChannel(int channel) { Mix_HaltChannel(channel); }

bool MixerSound::channelPlaying(int channel) { return Mix_Playing(channel) != 0; }

void MixerSound::onChannelFinished(ChannelFinished handler) { Mix_ChannelFinished(handler); }

void MixerSound::release() {
    for (Mix_Chunk* chunk : clips_) Mix_FreeChunk(chunk);
    for (Mix_Music* music : music_) Mix_FreeMusic(music);
    clips_.clear();
    music_.clear();
}

}  // namespace rt
