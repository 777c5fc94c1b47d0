// MixerSound: each call maps onto one SDL_mixer call (two for a clip at a volume).
#include "runtime/MixerSound.h"

#include <ctime>

namespace rt {

// A CLOCK_MONOTONIC reading in microseconds, unaffected by changes to the wall clock.
int64_t monotonicUs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

namespace {

// This is shared between the main thread and the mixer's post-mix hook. attachDevice writes it
// only while the audio is locked.
struct PostMix {
    PlayedSound* played;
    int bytesPerFrame;
};
// This has file scope, so the pointer handed to Mix_SetPostMix stays valid for as long as the
// program runs.
PostMix postMix = {nullptr, 4};

// Audio thread, with the audio locked: the buffer just mixed goes to the device.
void countMixed(void* udata, Uint8*, int len) {
    const PostMix* mix = static_cast<const PostMix*>(udata);
    // The hook converts bytes to frames: at 16-bit stereo, 4 bytes make one frame, so a 4096-byte
    // buffer counts as 1024 frames.
    if (mix->played && mix->bytesPerFrame > 0)
        mix->played->handed(len / mix->bytesPerFrame, monotonicUs());
}

}  // namespace

void MixerSound::attachDevice(int chunkFrames) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // If the mixer is not open, nothing is attached. played_ stays null, and heardSinceMusicMs
    // then returns kNone.
    if (!Mix_QuerySpec(&rate, &format, &channels)) return;
    // The low byte of an SDL audio format is its sample size in bits: 16-bit stereo gives 2 × 2 =
    // 4 bytes per frame.
    bytesPerFrame_ = channels * ((format & 0xFF) / 8);
    chunkFrames_ = chunkFrames;
    played_.reset(new PlayedSound(rate, chunkFrames));
    // Both fields change under one lock, so the hook never sees the new PlayedSound paired with
    // the old frame size.
    SDL_LockAudio();
    postMix.played = played_.get();
    postMix.bytesPerFrame = bytesPerFrame_;
    SDL_UnlockAudio();
    Mix_SetPostMix(countMixed, &postMix);
}

PlayedSound::Reading MixerSound::heardSinceMusicMs(double& ms, bool* late) const {
    if (!played_) return PlayedSound::Reading::kNone;
    return played_->heardSinceMusicMs(monotonicUs(), ms, late);
}

int MixerSound::loadMusic(const std::string& path, std::string& error) {
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        error = Mix_GetError();
        return -1;
    }
    // The returned index is the entry's position in the table, counted under the same lock that
    // musicAt takes.
    const std::lock_guard<std::mutex> lock(tablesMutex_);
    music_.push_back(music);
    return static_cast<int>(music_.size()) - 1;
}

int MixerSound::loadClip(const std::string& path, std::string& error) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    const std::string openError = stream ? "" : SDL_GetError();  // the mixer overwrites it
    // The stream is given with freesrc set to 1, so the mixer closes it. With a null stream the
    // load fails, and the saved open error is reported instead.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (!chunk) {
        error = stream ? Mix_GetError() : openError;
        return -1;
    }
    const std::lock_guard<std::mutex> lock(tablesMutex_);
    clips_.push_back(chunk);
    return static_cast<int>(clips_.size()) - 1;
}

Mix_Music* MixerSound::musicAt(int music) const {
    const std::lock_guard<std::mutex> lock(tablesMutex_);
    // An unknown index gives null, so playMusic and playClip do nothing for it.
    return music >= 0 && music < static_cast<int>(music_.size()) ? music_[music] : nullptr;
}

Mix_Chunk* MixerSound::clipAt(int clip) const {
    const std::lock_guard<std::mutex> lock(tablesMutex_);
    return clip >= 0 && clip < static_cast<int>(clips_.size()) ? clips_[clip] : nullptr;
}

void MixerSound::playMusic(int music, int loops, double fromMs) {
    Mix_Music* piece = musicAt(music);
    if (!piece) return;
    // Locked, so that the music's first frame is the next one handed to the device.
    SDL_LockAudio();
    // A positive fromMs starts the piece partway through, with a fade-in of 0 ms.
    if (fromMs > 0.0)
        Mix_FadeInMusicPos(piece, loops, 0, fromMs / 1000.0);
    else
        Mix_PlayMusic(piece, loops);
    // musicStarts records when the music began, which is where heardSinceMusicMs counts from.
    if (played_) {
        played_->musicStarts(monotonicUs());
        lastLeadMs_ = played_->leadMs(monotonicUs());
    }
    SDL_UnlockAudio();
}

void MixerSound::fadeOutMusic(int ms) { Mix_FadeOutMusic(ms); }

void MixerSound::haltMusic() { Mix_HaltMusic(); }

void MixerSound::setMusicVolume(int volume) { Mix_VolumeMusic(volume); }

void MixerSound::playClip(int channel, int clip, int volume) {
    // A negative volume leaves the channel's volume as it was. Any other volume is set even when
    // the clip index is unknown.
    if (volume >= 0) Mix_Volume(channel, volume);
    Mix_Chunk* chunk = clipAt(clip);
    if (!chunk) return;
    SDL_LockAudio();
    Mix_PlayChannel(channel, chunk, 0);
    if (played_) lastLeadMs_ = played_->leadMs(monotonicUs());
    SDL_UnlockAudio();
}

void MixerSound::haltChannel(int channel) { Mix_HaltChannel(channel); }

bool MixerSound::channelPlaying(int channel) { return Mix_Playing(channel) != 0; }

void MixerSound::onChannelFinished(ChannelFinished handler) { Mix_ChannelFinished(handler); }

void MixerSound::release() {
    // The hook's pointer is cleared before played_ is destroyed, so countMixed never reaches a
    // freed PlayedSound.
    postMix.played = nullptr;  // the mixer is closed (or not open): its hook runs no more
    played_.reset();
    const std::lock_guard<std::mutex> lock(tablesMutex_);
    for (Mix_Chunk* chunk : clips_) Mix_FreeChunk(chunk);
    for (Mix_Music* music : music_) Mix_FreeMusic(music);
    clips_.clear();
    music_.clear();
}

}  // namespace rt
