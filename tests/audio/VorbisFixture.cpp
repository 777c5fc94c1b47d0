// Test helper: libvorbisenc's encoding loop (analysis, bitrate management, pages to the file),
// flushing a page per 1024 frames so that a cut or spoiled file still holds whole pages.
// The files live in a temporary folder of the test process, removed when the tests end.
#include "VorbisFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// This process's own folder of fixtures, removed when the tests end.
std::string fixtureFolder() {
    return testing::TempDir() + "nimbrel-audio-" + std::to_string(getpid());
}

class FixtureFolder : public testing::Environment {
public:
    void TearDown() override { std::filesystem::remove_all(fixtureFolder()); }
};
testing::Environment* const fixtureFolderCleanUp = testing::AddGlobalTestEnvironment(new FixtureFolder);

void writePage(std::FILE* file, const ogg_page& page) {
    std::fwrite(page.header, 1, size_t(page.header_len), file);
    std::fwrite(page.body, 1, size_t(page.body_len), file);
}

// Hands the encoder's finished blocks to the stream and writes the full pages.
void drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::FILE* file) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) writePage(file, page);
        }
    }
}

}  // namespace

std::string fixturePath(const std::string& name) {
    std::filesystem::create_directories(fixtureFolder());
    return fixtureFolder() + "/" + name;
}

bool writeSineVorbis(const std::string& path, int channels, long rate, long frames, double hz) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet id, comments, code;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &code);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &code);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) writePage(file, page);

    const long chunk = 1024;
    const double pi = std::acos(-1.0);
    for (long done = 0; done < frames; done += chunk) {
        const long count = std::min(chunk, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, int(count));
        for (long i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = float(0.5 * std::sin(2 * pi * hz * (c + 1) * double(done + i) / double(rate)));
        vorbis_analysis_wrote(&dsp, int(count));
        drain(dsp, block, stream, file);
        while (ogg_stream_flush(&stream, &page)) writePage(file, page);  // small pages, many of them
    }
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    drain(dsp, block, stream, file);
    while (ogg_stream_flush(&stream, &page)) writePage(file, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(file);
    return true;
}

std::vector<char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}
