// FakeSound: a sound that plays nothing and writes down every call, for the scenes' sound tests.
#pragma once
#include <string>
#include <vector>

#include "core/Sound.h"

struct FakeSound : core::Sound {
    std::vector<std::string> calls;   // "music 0 loops 1 from 0", "clip 3 on 2 at 40", ...
    std::vector<std::string> loaded;  // paths, in load order; a handle is the index
    bool playing[8] = {};
    ChannelFinished handler = nullptr;

    int load(const std::string& path) {
        loaded.push_back(path);
        return static_cast<int>(loaded.size()) - 1;
    }
    int loadMusic(const std::string& path, std::string&) override { return load(path); }
    int loadClip(const std::string& path, std::string&) override { return load(path); }
    void playMusic(int music, int loops, double fromMs) override {
        calls.push_back("music " + std::to_string(music) + " loops " + std::to_string(loops) + " from " +
                        std::to_string(static_cast<int>(fromMs)));
    }
    void fadeOutMusic(int ms) override { calls.push_back("fade " + std::to_string(ms)); }
    void haltMusic() override { calls.push_back("halt music"); }
    void setMusicVolume(int volume) override { calls.push_back("music volume " + std::to_string(volume)); }
    void playClip(int channel, int clip, int volume) override {
        calls.push_back("clip " + std::to_string(clip) + " on " + std::to_string(channel) + " at " +
                        std::to_string(volume));
        if (clip >= 0 && channel >= 0 && channel < 8) playing[channel] = true;
    }
    void haltChannel(int channel) override {
        calls.push_back("halt " + std::to_string(channel));
        for (int c = 0; c < 8; ++c)
            if (channel < 0 || c == channel) playing[c] = false;
    }
    bool channelPlaying(int channel) override { return channel >= 0 && channel < 8 && playing[channel]; }
    void onChannelFinished(ChannelFinished h) override {
        handler = h;
        calls.push_back(h ? "handler on" : "handler off");
    }
    // The clip on channel has played to its end, as the mixer would report it.
    void finish(int channel) {
        playing[channel] = false;
        if (handler) handler(channel);
    }
};
