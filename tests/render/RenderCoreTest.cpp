// Label codes, power-of-two text textures and shader source reading.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "render/LabelCode.h"
#include "render/PotSize.h"
#include "render/TextFile.h"

// Each code's first character picks the font, with 's' meaning sans, and its second picks the
// colour: '1' gives (255, 200, 0), '2' gives (40, 20, 0) and '0' gives white, while '7' and '9'
// both give red. The rest of the code is the text. "s9" shows that a code may hold no text, and
// "s" shows that a code too short to hold a colour falls back to white, not sans, and no text.
TEST(LabelCode, DecodesFontColourAndText) {
    struct Case {
        const char* code;
        bool sans;
        int r, g, b;
        const char* text;
    } cases[] = {
        {"s1LIBRARIES", true, 255, 200, 0, "LIBRARIES"},
        {"m1i> audio init done", false, 255, 200, 0, "i> audio init done"},
        {"s2jump to scenes", true, 40, 20, 0, "jump to scenes"},
        {"x0plain", false, 255, 255, 255, "plain"},
        {"s7red", true, 255, 0, 0, "red"},
        {"s9", true, 255, 0, 0, ""},
        {"s", false, 255, 255, 255, ""},
    };
    for (const Case& c : cases) {
        const lbl::LabelCode d = lbl::decodeLabelCode(c.code);
        EXPECT_EQ(d.sans, c.sans) << c.code;
        EXPECT_EQ(d.r, c.r) << c.code;
        EXPECT_EQ(d.g, c.g) << c.code;
        EXPECT_EQ(d.b, c.b) << c.code;
        EXPECT_EQ(d.text, c.text) << c.code;
    }
}

// Widths and heights are padded separately, and zero rounds up to 1. The coverage rectangle is the
// image's share of its padded texture, so for 65 by 33 it is 65/128 = 0.5078125 and 33/64 =
// 0.515625, starting at the origin.
TEST(PotSize, TexturesArePaddedToPowersOfTwo) {
    struct Case {
        int w, h, W, H;
    } cases[] = {{1, 1, 1, 1}, {0, 0, 1, 1}, {65, 33, 128, 64}, {64, 32, 64, 32}, {300, 59, 512, 64}};
    for (const Case& c : cases) {
        EXPECT_EQ(render::nextPowerOfTwo(c.w), c.W);
        EXPECT_EQ(render::nextPowerOfTwo(c.h), c.H);
    }
    float rect[4];
    render::coverageRect(65, 33, rect);
    EXPECT_FLOAT_EQ(rect[0], 0.f);
    EXPECT_FLOAT_EQ(rect[1], 0.f);
    EXPECT_FLOAT_EQ(rect[2], 0.5078125f);
    EXPECT_FLOAT_EQ(rect[3], 0.515625f);
    render::coverageRect(1, 1, rect);
    EXPECT_FLOAT_EQ(rect[2], 1.f);
    EXPECT_FLOAT_EQ(rect[3], 1.f);
}

// 1 << 30 is the largest power of two an int holds. Any larger size has none, so it gives 0, while
// negative sizes give 1.
TEST(PotSize, SizesBeyondTheLargestIntPowerOfTwoHaveNone) {
    const int largest = render::kLargestPowerOfTwo;
    EXPECT_EQ(largest, 1 << 30);
    EXPECT_EQ(render::nextPowerOfTwo(largest), largest);
    EXPECT_EQ(render::nextPowerOfTwo(largest / 2 + 1), largest);
    for (int n : {largest + 1, INT_MAX}) EXPECT_EQ(render::nextPowerOfTwo(n), 0) << n;
    for (int n : {-1, INT_MIN}) EXPECT_EQ(render::nextPowerOfTwo(n), 1) << n;
    float rect[4];
    render::coverageRect(INT_MAX, 300, rect);
    // With a padded width of 0, the rectangle's width comes out as 0. The height is still covered
    // on its own: 300 pads to 512.
    EXPECT_EQ(rect[2], 0.f);  // no texture can hold that width
    EXPECT_FLOAT_EQ(rect[3], 300.f / 512.f);
}

namespace {
// The file is written in binary mode so the bytes, CRLF included, reach the disk unchanged. The
// path lies under gtest's temporary folder.
std::string writeTemp(const char* name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return path;
}
}  // namespace

TEST(TextFile, ReadsWholeFilesAndRefusesMissingOrEmptyOnes) {
    const std::string crlf = "void main() {\r\n    gl_FragColor = vec4(1.0);\r\n}\r\n";
    char* text = render::readTextFile(writeTemp("crlf.frag", crlf).c_str());
    ASSERT_NE(text, nullptr);
    // The text comes back byte for byte, with the carriage returns kept and no bytes lost or
    // added. It is freed with delete[] below.
    EXPECT_EQ(std::strlen(text), crlf.size());
    EXPECT_EQ(std::string(text), crlf);
    delete[] text;

    // An empty file, a missing one, a null path and a directory each give nullptr rather than an
    // empty string.
    EXPECT_EQ(render::readTextFile(writeTemp("empty.frag", "").c_str()), nullptr);
    EXPECT_EQ(render::readTextFile((::testing::TempDir() + "no-such.frag").c_str()), nullptr);
    EXPECT_EQ(render::readTextFile(nullptr), nullptr);
    EXPECT_EQ(render::readTextFile(::testing::TempDir().c_str()), nullptr);  // a directory
}
