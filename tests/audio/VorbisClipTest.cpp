// The decoder against the demo's own files, against fixtures in other formats, and against
// files it must refuse without crashing or hanging.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "VorbisFixture.h"
#include "audio/VorbisClip.h"

namespace {

const std::string kData = NIMBREL_DATA_DIR;

// Mean step between neighbouring samples of one side over its mean magnitude: small for music,
// near or above 1 for bytes read in the wrong order or sides mixed up.
double roughness(const audio::Pcm& pcm, int side) {
    double step = 0, level = 0;
    for (int64_t i = 1; i < pcm.frames(); ++i) {
        step += std::abs(pcm.samples[size_t(2 * i + side)] - pcm.samples[size_t(2 * i - 2 + side)]);
        level += std::abs(pcm.samples[size_t(2 * i + side)]);
    }
    return level > 0 ? step / level : 1e9;
}

// Sign changes of one side per second of 22050 Hz sound: twice the frequency of a sine.
double crossingsPerSecond(const audio::Pcm& pcm, int side) {
    int crossings = 0;
    for (int64_t i = 1; i < pcm.frames(); ++i)
        if ((pcm.samples[size_t(2 * i + side)] >= 0) != (pcm.samples[size_t(2 * i - 2 + side)] >= 0))
            ++crossings;
    return crossings * double(audio::kSampleRate) / double(pcm.frames());
}

TEST(VorbisClip, DecodesDataFilesCompletelyAndInOrder) {
    struct Case {
        const char* file;
        int64_t frames;  // the granule position of the file's last page
    } cases[] = {
        {"sound/train/train-0.ogg", 26460},    // 1.2 s
        {"sound/velmo/velmo.ogg", 1270098},    // 57.6 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        audio::Pcm pcm;
        std::string error;
        ASSERT_EQ(audio::decodeVorbisFile(kData + "/" + c.file, pcm, error), audio::DecodeResult::kOk)
            << error;
        EXPECT_EQ(pcm.frames(), c.frames);
        EXPECT_EQ(pcm.samples.size() % 2, 0u);
        for (int side = 0; side < 2; ++side) EXPECT_LT(roughness(pcm, side), 0.5) << "side " << side;
    }
}

TEST(VorbisClip, ConvertsMonoAndOtherRatesToStereoAt22050) {
    struct Case {
        int channels;
        long rate;
        long frames;       // encoded, at rate
        int64_t expected;  // decoded, at 22050 Hz
    } cases[] = {
        {2, 22050, 11025, 11025},
        {1, 22050, 11025, 11025},
        {2, 44100, 22050, 11025},
        {1, 11025, 5513, 11026},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate) + " Hz");
        const std::string path = fixturePath("sine-" + std::to_string(c.channels) + "-" +
                                             std::to_string(c.rate) + ".ogg");
        ASSERT_TRUE(writeSineVorbis(path, c.channels, c.rate, c.frames, 441.0));
        audio::Pcm pcm;
        std::string error;
        ASSERT_EQ(audio::decodeVorbisFile(path, pcm, error), audio::DecodeResult::kOk) << error;
        EXPECT_EQ(pcm.frames(), c.expected);
        // The pitch stays: 441 Hz on the left; 882 Hz on the right of a stereo file.
        EXPECT_NEAR(crossingsPerSecond(pcm, 0), 882.0, 10.0);
        EXPECT_NEAR(crossingsPerSecond(pcm, 1), c.channels == 2 ? 1764.0 : 882.0, 10.0);
        if (c.channels == 1) {
            bool same = true;
            for (int64_t i = 0; i < pcm.frames(); ++i)
                same = same && pcm.samples[size_t(2 * i)] == pcm.samples[size_t(2 * i + 1)];
            EXPECT_TRUE(same) << "mono goes to both sides";
        }
    }
}

TEST(VorbisClip, ResamplesLinearlyBetweenNeighbours) {
    // Mono at 11025 Hz: every other output frame lies halfway between two input frames; the
    // last one past the end repeats the last input frame.
    const audio::Pcm up = audio::toMixerFormat({0, 100, -50}, 1, 11025);
    const std::vector<int16_t> expectUp = {0, 0, 50, 50, 100, 100, 25, 25, -50, -50, -50, -50};
    EXPECT_EQ(up.samples, expectUp);
    // Stereo at 44100 Hz: every other input frame, sides kept apart.
    const audio::Pcm down = audio::toMixerFormat({1, -1, 2, -2, 3, -3, 4, -4, 5, -5}, 2, 44100);
    const std::vector<int16_t> expectDown = {1, -1, 3, -3};
    EXPECT_EQ(down.samples, expectDown);
}

TEST(VorbisClip, RefusesMissingUnreadableAndForeignFilesWithAReason) {
    const std::string good = fixturePath("good.ogg");
    ASSERT_TRUE(writeSineVorbis(good, 2, 22050, 22050, 441.0));
    const std::vector<char> bytes = readBytes(good);

    std::vector<char> noise(20000);
    std::srand(7);
    for (char& b : noise) b = char(std::rand());
    writeBytes(fixturePath("noise.ogg"), noise);
    std::vector<char> pageHeadThenNoise(noise);
    std::copy(bytes.begin(), bytes.begin() + 60, pageHeadThenNoise.begin());
    writeBytes(fixturePath("head-noise.ogg"), pageHeadThenNoise);
    writeBytes(fixturePath("empty.ogg"), {});
    writeBytes(fixturePath("headers-only.ogg"), std::vector<char>(bytes.begin(), bytes.begin() + 40));
    const std::string folder = fixturePath("folder.ogg");
    mkdir(folder.c_str(), 0755);
    ASSERT_TRUE(writeSineVorbis(fixturePath("three.ogg"), 3, 22050, 4410, 441.0));

    struct Case {
        std::string path;
        audio::DecodeResult result;
        std::string words;  // in the error text
    } cases[] = {
        {fixturePath("missing.ogg"), audio::DecodeResult::kCannotOpen,
         "Couldn't open " + fixturePath("missing.ogg")},
        {fixturePath("noise.ogg"), audio::DecodeResult::kNotVorbis, "Not an Ogg Vorbis"},
        {fixturePath("head-noise.ogg"), audio::DecodeResult::kNotVorbis, "Not an Ogg Vorbis"},
        {fixturePath("empty.ogg"), audio::DecodeResult::kNotVorbis, "Not an Ogg Vorbis"},
        {fixturePath("headers-only.ogg"), audio::DecodeResult::kNotVorbis, "Not an Ogg Vorbis"},
        {folder, audio::DecodeResult::kNotVorbis, folder},
        {fixturePath("three.ogg"), audio::DecodeResult::kUnsupported, "3 channels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        audio::Pcm pcm;
        pcm.samples.assign(10, 1);  // a failed decode leaves nothing behind
        std::string error;
        EXPECT_EQ(audio::decodeVorbisFile(c.path, pcm, error), c.result);
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
        EXPECT_TRUE(pcm.samples.empty());
    }
}

TEST(VorbisClip, CutOrHoledFileDecodesWhatIsLeft) {
    // As SDL_mixer loads it: a file cut short plays up to the cut; a stretch of noise in the
    // middle is skipped and the rest still plays.
    const std::string good = fixturePath("long.ogg");
    ASSERT_TRUE(writeSineVorbis(good, 2, 22050, 4 * 22050, 441.0));
    const std::vector<char> bytes = readBytes(good);
    ASSERT_GT(bytes.size(), 8000u);

    writeBytes(fixturePath("cut.ogg"), std::vector<char>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    std::vector<char> holed(bytes);
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 600; ++i) holed[i] = char(i * 131);
    writeBytes(fixturePath("holed.ogg"), holed);

    struct Case {
        const char* name;
        int64_t atLeast, atMost;  // frames
    } cases[] = {
        {"cut.ogg", 22050, 3 * 22050},
        {"holed.ogg", 3 * 22050, 4 * 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio::Pcm pcm;
        std::string error;
        ASSERT_EQ(audio::decodeVorbisFile(fixturePath(c.name), pcm, error), audio::DecodeResult::kOk)
            << error;
        EXPECT_GE(pcm.frames(), c.atLeast);
        EXPECT_LE(pcm.frames(), c.atMost);
    }
}

}  // namespace
