// The recorder: its log with sample-exact frames, its rendering on the virtual clock, a
// channel-finished handler that plays on from inside advanceTo, and SDL_mixer's error words.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/RecorderSound.h"

namespace {

const std::string kData = NIMBREL_DATA_DIR;
const std::string kTrain0 = kData + "/sound/train/train-0.ogg";  // 26460 frames (1.2 s)

// The handler plays the finished channel's clip again, handlerRepeats times, as the tunnel's handler does: only
// when the channel no longer counts as playing.
audio::RecorderSound* handlerSound = nullptr;
int handlerClip = -1;
int handlerRepeats = 0;
void playOn(int channel) {
    if (handlerSound->channelPlaying(channel) || handlerRepeats == 0) return;
    --handlerRepeats;
    handlerSound->playClip(channel, handlerClip, -1);
}

TEST(RecorderSound, LogsEveryEventAtItsSampleFrame) {
    audio::RecorderSound sound;
    std::string error;
    const int music = sound.loadMusic(kTrain0, error);
    const int clip = sound.loadClip(kTrain0, error);
    ASSERT_EQ(music, 0) << error;
    ASSERT_EQ(clip, 0) << error;
    handlerSound = &sound;
    handlerClip = clip;
    handlerRepeats = 2;
    sound.onChannelFinished(playOn);

    std::vector<int16_t> out;
    sound.playMusic(music, 0, 100.0);  // 2205 frames in: it ends at 26460 - 2205
    sound.advanceTo(10.0, out);
    sound.playClip(2, clip, 40);
    sound.playClip(4, -1, 16);        // no clip: only the volume
    sound.advanceTo(1000.0, out);
    sound.setMusicVolume(64);
    sound.playClip(3, clip, -1);
    sound.advanceTo(1500.5, out);
    sound.haltChannel(3);
    sound.playMusic(music, -1, 0.0);
    sound.fadeOutMusic(500);          // 3 steps of 4096 frames
    sound.advanceTo(2500.0, out);
    sound.haltMusic();
    sound.haltChannel(-1);
    sound.onChannelFinished(nullptr);

    const std::vector<std::string> expected = {
        "0 music 0 from 100 ms loops 0",
        "220 clip 0 on channel 2 at volume 40",
        "220 channel 4 volume 16",
        "22050 music volume 64",
        "22050 clip 0 on channel 3 at volume 128",
        "24255 music finished",                    // 26460 − 2205
        "26680 channel 2 finished",                // 220 + 26460
        "26680 clip 0 on channel 2 at volume 40",  // the handler plays on
        "33086 channel 3 halt",                    // floor(1500.5 × 22.05)
        "33086 channel 3 finished",
        "33086 music 0 from 0 ms loops -1",
        "33086 music fade over 500 ms",
        "45374 music finished",                    // 33086 + 3 × 4096
        "53140 channel 2 finished",
        "53140 clip 0 on channel 2 at volume 40",
        "55125 music halt",
        "55125 all channels halt",
        "55125 channel 2 finished",
    };
    EXPECT_EQ(sound.log(), expected);
    EXPECT_EQ(out.size(), 2u * 55125);
    handlerSound = nullptr;
}

TEST(RecorderSound, RendersUpToTheFrameOfTheClockWithoutDrift) {
    // 60 video frames per second: 1000/60 ms is no whole number of ms nor of sample frames, yet
    // after every step exactly floor(t × 22050 / 1000) frames have been rendered.
    audio::RecorderSound sound;
    std::vector<int16_t> out;
    for (int frame = 1; frame <= 600; ++frame) {
        const double ms = frame * 1000.0 / 60.0;
        sound.advanceTo(ms, out);
        ASSERT_EQ(int64_t(out.size()) / 2, int64_t(std::floor(frame * 22050.0 / 60.0))) << frame;
    }
    EXPECT_EQ(sound.position(), 220500);  // 10 s
    sound.advanceTo(9000.0, out);         // the clock does not go back
    EXPECT_EQ(out.size(), 2u * 220500);
}

TEST(RecorderSound, HandlerKeepsAVoiceGoingWithoutAGap) {
    // The clip played twice on one channel at full volume is the clip twice, back to back.
    audio::RecorderSound sound;
    std::string error;
    const int clip = sound.loadClip(kTrain0, error);
    ASSERT_EQ(clip, 0) << error;
    handlerSound = &sound;
    handlerClip = clip;
    handlerRepeats = 1;
    sound.onChannelFinished(playOn);
    std::vector<int16_t> out;
    sound.playClip(0, clip, 128);
    for (int frame = 1; frame <= 180; ++frame) sound.advanceTo(frame * 1000.0 / 60.0, out);
    sound.onChannelFinished(nullptr);
    handlerSound = nullptr;

    ASSERT_EQ(out.size(), 2u * 66150);
    const size_t once = 2 * 26460;
    const std::vector<int16_t> first(out.begin(), out.begin() + once);
    const std::vector<int16_t> second(out.begin() + once, out.begin() + 2 * once);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, std::vector<int16_t>(once, 0));
    EXPECT_EQ(std::vector<int16_t>(out.begin() + 2 * once, out.end()), std::vector<int16_t>(out.size() - 2 * once, 0));
}

TEST(RecorderSound, ReportsLoadFailuresInSdlMixersWords) {
    audio::RecorderSound sound;
    const std::string missing = kData + "/sound/no-such.ogg";
    const std::string notVorbis = kData + "/sound/sinfo/symph40.txt";
    struct Case {
        bool music;
        std::string path, error;  // the error is expected to start with this
    } cases[] = {
        {true, missing, "Couldn't open '" + missing + "'"},
        {false, missing, "Couldn't open " + missing},
        {true, notVorbis, "Not an Ogg Vorbis audio stream"},
        {false, notVorbis, "Not an Ogg Vorbis audio stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.music ? "music " : "clip ") + c.path);
        std::string error;
        const int handle = c.music ? sound.loadMusic(c.path, error) : sound.loadClip(c.path, error);
        EXPECT_EQ(handle, -1);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // Failed loads take no handle: the next good one is still number 0.
    std::string error;
    EXPECT_EQ(sound.loadClip(kTrain0, error), 0);
    sound.playMusic(0, 0, 0.0);  // no music loaded: nothing happens
    EXPECT_TRUE(sound.log().empty());
}

}  // namespace
