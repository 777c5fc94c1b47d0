// The offline mixer against small synthetic clips: volumes, sum and clipping, the music's fade
// and repeats, and the channel-finished reports at their sample frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/OfflineMixer.h"

namespace {

using audio::OfflineMixer;
using audio::Pcm;

// frames sample frames of left, right.
Pcm constant(int64_t frames, int16_t left, int16_t right) {
    Pcm pcm;
    for (int64_t i = 0; i < frames; ++i) pcm.samples.insert(pcm.samples.end(), {left, right});
    return pcm;
}

// Left first, first + 1, ...; right the negative: every frame tells where it came from.
Pcm ramp(int64_t frames, int first) {
    Pcm pcm;
    for (int64_t i = 0; i < frames; ++i)
        pcm.samples.insert(pcm.samples.end(), {int16_t(first + i), int16_t(-(first + i))});
    return pcm;
}

// The left samples of the mix from the mixer's position up to frame.
std::vector<int> mixLeft(OfflineMixer& mixer, int64_t frame) {
    std::vector<int16_t> out;
    mixer.mixTo(frame, out);
    std::vector<int> left;
    for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    return left;
}

struct Report {
    int channel;
    int64_t frame;
    bool playing;  // what channelPlaying said inside the handler
    bool operator==(const Report& o) const {
        return channel == o.channel && frame == o.frame && playing == o.playing;
    }
};

std::ostream& operator<<(std::ostream& os, const Report& r) {
    return os << "{channel " << r.channel << " at " << r.frame << (r.playing ? " playing}" : " idle}");
}

TEST(OfflineMixer, ScalesClipsAndMusicByVolumeOver128TowardsZero) {
    struct Case {
        int volume;
        int16_t sample;
        int expected;
    } cases[] = {
        {128, 1001, 1001}, {64, 1001, 500}, {40, -1001, -312}, {1, 127, 0},
        {1, -200, -1},     {0, 30000, 0},   {300, 1000, 1000},  // above 128 counts as 128
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("volume " + std::to_string(c.volume) + " sample " + std::to_string(c.sample));
        const Pcm pcm = constant(8, c.sample, int16_t(-c.sample));
        OfflineMixer clipMixer;
        clipMixer.setChannelVolume(3, c.volume);
        ASSERT_EQ(clipMixer.playClip(3, &pcm), 3);
        std::vector<int16_t> out;
        clipMixer.mixTo(8, out);
        ASSERT_EQ(out.size(), 16u);
        EXPECT_EQ(out[6], c.expected);
        EXPECT_EQ(out[7], -c.expected);

        OfflineMixer musicMixer;
        musicMixer.setMusicVolume(c.volume);
        musicMixer.playMusic(&pcm, 0, 0.0);
        EXPECT_EQ(mixLeft(musicMixer, 8), std::vector<int>(8, c.expected));
    }
    // A negative volume keeps the one set before.
    OfflineMixer mixer;
    const Pcm pcm = constant(4, 1000, 1000);
    mixer.setChannelVolume(0, 64);
    mixer.setChannelVolume(0, -1);
    mixer.playClip(0, &pcm);
    mixer.setMusicVolume(32);
    mixer.setMusicVolume(-1);
    mixer.playMusic(&pcm, 0, 0.0);
    EXPECT_EQ(mixLeft(mixer, 4), std::vector<int>(4, 500 + 250));
}

TEST(OfflineMixer, AddsMusicThenChannelsInOrderClippingAfterEachAddition) {
    // SDL_mixer adds one source at a time and clips each partial sum to 16 bit, so a loud pair
    // that clips is not undone by a later source of the other sign.
    struct Case {
        int16_t music, first, second;
        int expected;
    } cases[] = {
        {1000, 300, -200, 1100},
        {30000, 10000, -10000, 22767},
        {-30000, -10000, 10000, -22768},
        {20000, 20000, 0, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + " + " + std::to_string(c.first) + " + " +
                     std::to_string(c.second));
        const Pcm music = constant(4, c.music, c.music), first = constant(4, c.first, c.first),
                  second = constant(4, c.second, c.second);
        OfflineMixer mixer;
        mixer.playMusic(&music, 0, 0.0);
        mixer.playClip(0, &first);
        mixer.playClip(5, &second);
        EXPECT_EQ(mixLeft(mixer, 4), std::vector<int>(4, c.expected));
    }
}

TEST(OfflineMixer, FadeStepsDownOncePerBufferAndHaltsAfterItsLastStep) {
    const int64_t start = 1000;  // where the fade is asked for
    struct Case {
        int musicVolume, ms, steps;
        int64_t askAgainEvery;  // frames; 0 asks once (the tunnel asks on every video frame)
    } cases[] = {
        {128, 5000, 28, 0}, {128, 5000, 28, 735}, {64, 2000, 11, 0}, {128, 185, 1, 0}, {128, 186, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ms) + " ms at volume " + std::to_string(c.musicVolume) +
                     (c.askAgainEvery ? ", asked again" : ""));
        const Pcm music = constant(40 * audio::kDeviceBufferFrames, 12800, 12800);
        OfflineMixer mixer;
        int finished = 0;
        int64_t finishedAt = -1;
        mixer.onMusicFinished([&] {
            ++finished;
            finishedAt = mixer.position();
        });
        mixer.setMusicVolume(c.musicVolume);
        mixer.playMusic(&music, 0, 0.0);
        std::vector<int> left = mixLeft(mixer, start);
        mixer.fadeOutMusic(c.ms);
        const int64_t end = start + int64_t(c.steps) * audio::kDeviceBufferFrames;
        if (c.askAgainEvery) {
            for (int64_t at = start + c.askAgainEvery; at < end + 5000; at += c.askAgainEvery) {
                const std::vector<int> part = mixLeft(mixer, at);
                left.insert(left.end(), part.begin(), part.end());
                mixer.fadeOutMusic(c.ms);
            }
        }
        const std::vector<int> rest = mixLeft(mixer, end + 5000);
        left.insert(left.end(), rest.begin(), rest.end());

        std::vector<int> expected(size_t(start), 12800 * c.musicVolume / 128);
        for (int k = 1; k <= c.steps; ++k) {
            const int volume = c.musicVolume * (c.steps - k) / c.steps;
            expected.insert(expected.end(), audio::kDeviceBufferFrames, 12800 * volume / 128);
        }
        expected.insert(expected.end(), 5000, 0);
        EXPECT_EQ(left, expected);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(finishedAt, end);
        EXPECT_FALSE(mixer.musicPlaying());
    }
    // Nothing to fade: a fade of 0 ms halts at once.
    const Pcm music = constant(100, 1000, 1000);
    OfflineMixer mixer;
    mixer.playMusic(&music, 0, 0.0);
    mixLeft(mixer, 10);
    mixer.fadeOutMusic(0);
    EXPECT_FALSE(mixer.musicPlaying());
    EXPECT_EQ(mixLeft(mixer, 20), std::vector<int>(10, 0));
}

TEST(OfflineMixer, MusicVolumeChangedDuringAFadeIsHeardFromTheNextStep) {
    const int64_t buffer = audio::kDeviceBufferFrames;
    const Pcm music = constant(20 * buffer, 12800, 12800);
    OfflineMixer mixer;
    mixer.playMusic(&music, 0, 0.0);
    mixer.fadeOutMusic(2000);  // 11 steps
    mixLeft(mixer, buffer + 100);
    mixer.setMusicVolume(64);
    const std::vector<int> left = mixLeft(mixer, 3 * buffer);
    std::vector<int> expected(size_t(buffer - 100), 12800 * (128 * 9 / 11) / 128);
    expected.insert(expected.end(), size_t(buffer), 12800 * (64 * 8 / 11) / 128);
    EXPECT_EQ(left, expected);
}

TEST(OfflineMixer, MusicStartsAtItsPositionAndRepeatsAsSdlCountsLoops) {
    struct Case {
        int loops;
        double fromMs;
        int skip;   // frames of the first play left out
        int plays;  // -1: still playing at the end
    } cases[] = {
        {0, 0.0, 0, 1}, {1, 0.0, 0, 1}, {2, 0.0, 0, 3}, {3, 0.0, 0, 4}, {-1, 0.0, 0, -1},
        {0, 2.0, 44, 1},  // 2 ms is frame 44
        {2, 2.0, 44, 3},  // repeats start from the beginning
        {0, 5.0, 0, 1},   // frame 110 is past the end: libvorbisfile does not seek there
    };
    const Pcm music = ramp(100, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE("loops " + std::to_string(c.loops) + " from " + std::to_string(c.fromMs) + " ms");
        OfflineMixer mixer;
        int64_t finishedAt = -1;
        mixer.onMusicFinished([&] { finishedAt = mixer.position(); });
        mixLeft(mixer, 30);
        mixer.playMusic(&music, c.loops, c.fromMs);
        std::vector<int> left;
        for (int64_t at = 30 + 33; at <= 1030; at += 33) {  // odd slices cross every boundary
            const std::vector<int> part = mixLeft(mixer, at);
            left.insert(left.end(), part.begin(), part.end());
        }
        std::vector<int> expected;
        for (int i = c.skip; i < 100; ++i) expected.push_back(i + 1);
        for (int play = 1; c.plays < 0 ? expected.size() < left.size() : play < c.plays; ++play)
            for (int i = 0; i < 100; ++i) expected.push_back(i + 1);
        const int64_t end = 30 + int64_t(expected.size());
        expected.resize(left.size(), 0);
        EXPECT_EQ(left, expected);
        EXPECT_EQ(mixer.musicPlaying(), c.plays < 0);
        EXPECT_EQ(finishedAt, c.plays < 0 ? -1 : end);
    }
}

TEST(OfflineMixer, RepeatInsideAFadeTakesOneStepMore) {
    // SDL_mixer mixes the rest of a buffer in which the music starts over through the fade once
    // more: each repeat inside a buffer brings the next step forward.
    const int64_t buffer = audio::kDeviceBufferFrames;
    const Pcm music = constant(1000, 12800, 12800);
    OfflineMixer mixer;
    mixer.playMusic(&music, -1, 0.0);
    mixer.fadeOutMusic(5000);  // 28 steps
    const std::vector<int> left = mixLeft(mixer, buffer + 10);
    auto level = [](int step) { return 12800 * (128 * (28 - step) / 28) / 128; };
    std::vector<int> expected;
    for (int step = 1; step <= 4; ++step) expected.insert(expected.end(), 1000, level(step));
    expected.insert(expected.end(), size_t(buffer - 4000), level(5));  // repeat at 4000
    expected.insert(expected.end(), 10, level(6));                      // the buffer's own step
    EXPECT_EQ(left, expected);
}

TEST(OfflineMixer, FinishedClipReportsAtItsEndAndTheNextClipFollowsWithoutAGap) {
    const Pcm first = ramp(100, 1), second = ramp(50, 1001);
    for (int64_t slice : {1, 37, 100, 250}) {
        SCOPED_TRACE("mixed in slices of " + std::to_string(slice));
        OfflineMixer mixer;
        std::vector<Report> reports;
        mixer.onChannelFinished([&](int channel) {
            reports.push_back({channel, mixer.position(), mixer.channelPlaying(channel)});
            if (reports.size() == 1) mixer.playClip(channel, &second);
        });
        mixer.playClip(2, &first);
        std::vector<int> left;
        for (int64_t at = slice; at < 250 + slice; at += slice) {
            const std::vector<int> part = mixLeft(mixer, std::min<int64_t>(at, 250));
            left.insert(left.end(), part.begin(), part.end());
            if (at == 100) {
                EXPECT_EQ(reports.size(), 1u) << "an end on the slice's last frame reports in it";
            }
        }
        std::vector<int> expected;
        for (int i = 1; i <= 100; ++i) expected.push_back(i);
        for (int i = 1001; i <= 1050; ++i) expected.push_back(i);
        expected.resize(250, 0);
        EXPECT_EQ(left, expected);
        EXPECT_EQ(reports, (std::vector<Report>{{2, 100, false}, {2, 150, false}}));
    }
}

TEST(OfflineMixer, ClipsEndingOnTheSameFrameEachReport) {
    // Channel 4 ends on the same frame as channel 1 but reports after it: channel 1's handler
    // still finds it playing, and replacing it makes it report then, not never.
    const Pcm clip = ramp(10, 1), next = ramp(5, 100);
    OfflineMixer mixer;
    std::vector<Report> reports;
    mixer.onChannelFinished([&](int channel) {
        reports.push_back({channel, mixer.position(), mixer.channelPlaying(channel)});
        if (channel == 1) {
            EXPECT_TRUE(mixer.channelPlaying(4));
            mixer.playClip(4, &next);
        }
    });
    mixer.playClip(1, &clip);
    mixer.playClip(4, &clip);
    std::vector<int> expected;
    for (int i = 1; i <= 10; ++i) expected.push_back(2 * i);
    for (int i = 100; i <= 104; ++i) expected.push_back(i);
    expected.resize(20, 0);
    EXPECT_EQ(mixLeft(mixer, 20), expected);
    EXPECT_EQ(reports, (std::vector<Report>{{1, 10, false}, {4, 10, true}, {4, 15, false}}));
}

TEST(OfflineMixer, HaltAndReplaceReportFinishedWhileTheChannelStillPlays) {
    const Pcm longClip = ramp(1000, 1), shortClip = ramp(10, 5000), other = ramp(1000, 20001);
    OfflineMixer mixer;
    std::vector<Report> reports;
    mixer.onChannelFinished(
        [&](int channel) { reports.push_back({channel, mixer.position(), mixer.channelPlaying(channel)}); });
    mixer.playClip(1, &longClip);
    mixer.playClip(2, &longClip);
    mixer.playClip(3, &longClip);
    mixer.playClip(5, &shortClip);
    mixLeft(mixer, 20);
    mixer.playClip(1, &other);  // replaces: the old clip reports, the new one starts here
    mixer.haltChannel(5);       // ended at 10 already: no second report
    mixer.haltChannel(2);
    EXPECT_EQ(mixLeft(mixer, 22), (std::vector<int>{20001 + 21, 20002 + 22}));
    mixer.haltChannel(-1);
    EXPECT_EQ(mixLeft(mixer, 25), std::vector<int>(3, 0));
    EXPECT_EQ(reports, (std::vector<Report>{
                           {5, 10, false}, {1, 20, true}, {2, 20, true}, {1, 22, true}, {3, 22, true}}));
    EXPECT_FALSE(mixer.channelPlaying(-1));
}

TEST(OfflineMixer, ChannelMinusOneMeansTheFirstFreeChannelOrAllOfThem) {
    const Pcm clip = ramp(10, 1), empty;
    OfflineMixer mixer;
    int reports = 0;
    mixer.onChannelFinished([&](int) { ++reports; });
    mixer.playClip(0, &clip);
    mixer.playClip(2, &clip);
    EXPECT_EQ(mixer.playClip(-1, &clip), 1);
    EXPECT_EQ(mixer.playClip(-1, &clip), 3);
    for (int c = 4; c < audio::kMixChannels; ++c) mixer.playClip(c, &clip);
    EXPECT_EQ(mixer.playClip(-1, &clip), -1);  // all busy
    // An empty clip is refused and leaves the channel's clip alone, as SDL_mixer refuses a chunk
    // without a whole frame; so is a channel out of range.
    EXPECT_EQ(mixer.playClip(0, &empty), -1);
    EXPECT_EQ(mixer.playClip(audio::kMixChannels, &clip), -1);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(mixer.channelPlaying(0));
    // Volume -1 on channel -1 sets every channel, as Mix_Volume(-1, v) does.
    mixer.setChannelVolume(-1, 50);
    for (int c = 0; c < audio::kMixChannels; ++c) EXPECT_EQ(mixer.channelVolume(c), 50);
}

}  // namespace
