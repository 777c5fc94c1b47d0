// Sound: everything the scenes ask of the audio mixer. Volumes are on the mixer's scale 0..128;
// channels are numbered from 0; -1 stands for "all channels" where noted.
#pragma once
#include <string>

namespace core {

class Sound {
public:
    // Called on the mixer's own thread with the number of a channel that has finished playing
    // or was halted.
    using ChannelFinished = void (*)(int channel);

    virtual ~Sound() {}

    // Loader thread. A handle (>= 0) to the music or clip at path; -1 with the reason in error.
    // Everything loaded stays owned by the sound until it is closed.
    virtual int loadMusic(const std::string& path, std::string& error) = 0;
    virtual int loadClip(const std::string& path, std::string& error) = 0;

    // Plays the music from fromMs (ms into the piece), loops as the mixer counts them.
    virtual void playMusic(int music, int loops, double fromMs) = 0;
    // Fades the music out over ms, or halts it at once.
    virtual void fadeOutMusic(int ms) = 0;
    virtual void haltMusic() = 0;
    virtual void setMusicVolume(int volume) = 0;

    // Sets the channel's volume (0..128), unless volume is negative, then plays the clip once on
    // the channel. A handle below 0 plays nothing (the volume is still set).
    virtual void playClip(int channel, int clip, int volume) = 0;
    // Halts one channel, or every channel with -1 (each reports finished).
    virtual void haltChannel(int channel) = 0;
    // Whether the channel is still playing (a halted or finished channel is not).
    virtual bool channelPlaying(int channel) = 0;
    // Installs the handler for finished channels; nullptr removes it.
    virtual void onChannelFinished(ChannelFinished handler) = 0;
    // How long (ms) after the last playMusic or playClip call its sound began to be heard: what
    // the device still held of the mix then. 0 where sound is heard as it is mixed (the virtual
    // clock).
    virtual double lastStartLeadMs() { return 0.0; }
};

}  // namespace core
