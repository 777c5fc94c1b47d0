// VideoEncoder: frames streamed as raw video into an ffmpeg child process, then muxed with the
// recorded sound into the final file.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/DemoTime.h"

namespace rt {

class VideoEncoder {
public:
    ~VideoEncoder();

    // Whether an ffmpeg executable is on the PATH.
    static bool ffmpegAvailable();

    // Checks that path can be written, then starts ffmpeg on a video-only file beside it for
    // frames of width x height pixels at fps. False with the reason in error.
    bool open(const std::string& path, int width, int height, FrameRate fps, std::string& error);
    // One frame of width x height RGB pixels, bottom row first (as glReadPixels gives it).
    // False with the reason when ffmpeg no longer takes frames (it died, the disk is full).
    bool writeFrame(const uint8_t* rgb, std::string& error);
    // Ends the video and muxes it with pcm (interleaved 16-bit stereo at rate Hz, cut or padded
    // to the video's length) into the file given to open; the temporary files are removed.
    bool finish(const std::vector<int16_t>& pcm, int rate, std::string& error);

    int64_t framesWritten() const { return frames_; }

private:
    bool closeVideo(std::string& error);
    void removeTemporaries();

    std::string path_, videoPath_, audioPath_;
    int width_ = 0, height_ = 0;
    FrameRate fps_;
    int pipe_ = -1;        // ffmpeg's standard input
    pid_t child_ = -1;
    int64_t frames_ = 0;
    bool finished_ = false;  // the file at path_ is complete
};

}  // namespace rt
