// CaptureJobs: the two offline jobs: PNG shots at chosen demo times, and a video of a range.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/OfflineHost.h"
#include "runtime/Options.h"
#include "runtime/VideoEncoder.h"

namespace rt {

// Saves each shot from the first frame at or after its demo time.
class ShotJob : public FrameJob {
public:
    explicit ShotJob(std::vector<Shot> shots);
    bool wants(double t) override;
    bool take(const uint8_t* rgb, int width, int height, double t, uint32_t ms,
              std::string& error) override;
    bool done() const override { return next_ >= shots_.size(); }

private:
    std::vector<Shot> shots_;  // by demo time
    size_t next_ = 0;
};

// Streams the round((to - from) x fps) frames from demo time from on into the encoder, and keeps
// the virtual time of the first so that the sound can start there.
class RecordJob : public FrameJob {
public:
    RecordJob(VideoEncoder& encoder, double from, double to, FrameRate fps);
    bool wants(double t) override { return t >= from_ && t < to_; }
    bool take(const uint8_t* rgb, int width, int height, double t, uint32_t ms,
              std::string& error) override;
    bool done() const override { return done_; }
    // No more frames will come (the demo ended): a last progress line.
    void finishProgress();

    // Virtual time (ms) of the first frame taken; 0 before.
    uint32_t firstMs() const { return firstMs_; }
    int64_t frames() const { return encoder_.framesWritten(); }

private:
    void showProgress(double t, bool last);

    VideoEncoder& encoder_;
    double from_, to_;
    int64_t expected_;  // frames in the range: round((to - from) x fps)
    uint32_t firstMs_ = 0;
    bool started_ = false, done_ = false;
    bool terminal_;
    std::chrono::steady_clock::time_point begin_, shown_;
};

}  // namespace rt
