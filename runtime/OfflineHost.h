// OfflineHost: the main loop's host on a virtual clock: every frame lies exactly 1000 / fps ms
// after the one before, nothing sleeps, and a job decides which frames are drawn and takes them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/DemoTime.h"
#include "runtime/MainLoop.h"

namespace rt {

struct Demo;

// What an offline run does with its frames.
class FrameJob {
public:
    virtual ~FrameJob() {}
    // Whether the frame at demo time t (s) is to be drawn and taken.
    virtual bool wants(double t) = 0;
    // The drawn frame (width x height RGB, bottom row first) at demo time t and virtual time ms;
    // false ends the run with the reason in error.
    virtual bool take(const uint8_t* rgb, int width, int height, double t, uint32_t ms,
                      std::string& error) = 0;
    // Whether every frame the job needs has been taken.
    virtual bool done() const = 0;
};

class OfflineHost : public Host {
public:
    // demo: what the start-up set up (its loader, its labels). fps: frames per virtual second.
    // advanceSound(ms), when set, mixes the sound up to the virtual time ms before the frame at
    // ms is stepped.
    OfflineHost(Demo& demo, FrameRate fps, FrameJob& job, std::function<void(uint32_t)> advanceSound);

    // The scale the 3D passes draw at (0.25..1; 1, the default: straight into the window).
    void setScale(float scale) { scale_ = scale; }

    // The loop whose current scene gives each frame's demo time.
    void attach(const MainLoop* loop) { loop_ = loop; }

    uint32_t nowMs() override;
    bool pollEvent(Event& e) override;
    void waitForLoader() override;
    const core::LoaderProgress& loader() const override;
    void resize(int width, int height) override;
    void printClock(unsigned ms) override;
    void reportLoaderError(const std::string& text) override;
    bool frameWanted() override;
    bool showsFrameRate() const override { return false; }
    void showFrameRate(const std::string& text) override;
    void beginDraw(bool picture) override;
    void swapBuffers() override;
    void sleepMs(unsigned) override {}

    // Why the run stopped early: empty when it ran to its end (or was interrupted).
    const std::string& failure() const { return failure_; }
    bool interrupted() const { return interrupted_; }
    int64_t frame() const { return frame_; }

private:
    Demo& demo_;
    FrameRate fps_;
    float scale_ = 1.f;
    FrameJob& job_;
    std::function<void(uint32_t)> advanceSound_;
    const MainLoop* loop_ = nullptr;
    int64_t frame_ = 0;
    bool wanted_ = false;
    double wantedAt_ = 0.0;
    bool quitSent_ = false;
    bool interrupted_ = false;
    std::string failure_;
    std::vector<uint8_t> pixels_;
};

// Makes Ctrl-C (SIGINT) end an offline run after its current frame instead of the process.
void catchInterrupt();

}  // namespace rt
