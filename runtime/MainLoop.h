// MainLoop: the demo's timeline, key table, scene starts and frame step, free of SDL and GL.
// The platform side supplies the clock, the events and the few effects the loop needs.
#pragma once
#include <cstdint>
#include <string>

#include "core/LoaderProgress.h"
#include "runtime/SceneTable.h"
#include "runtime/SoundClock.h"

namespace scn { class Scene; }

namespace rt {

struct Event {
    enum Kind { KeyDown, Quit, Resize, Other } kind = Other;
    int key = 0;               // KeyDown: key symbol
    int width = 0, height = 0; // Resize: new window size in pixels
};

// Everything the loop asks of the platform.
class Host {
public:
    virtual ~Host() {}
    virtual uint32_t nowMs() = 0;              // monotonic ms counter, modulo 2^32
    virtual bool pollEvent(Event& e) = 0;      // false when the queue is empty
    virtual void waitForLoader() = 0;          // returns once the loader thread has finished
    // What the loader thread has done; its outcome is read once waitForLoader returned.
    virtual const core::LoaderProgress& loader() const = 0;
    virtual void resize(int width, int height) = 0;
    virtual void printClock(unsigned ms) = 0;  // the 't' key
    virtual void reportLoaderError(const std::string& text) = 0;
    // Whether this frame is drawn and shown; a frame that is not still steps the scene's update
    // and ends with swapBuffers (a virtual clock skips drawing up to the frames it saves).
    virtual bool frameWanted() { return true; }
    // Whether frames show the frames-per-second label; a virtual clock's count says nothing
    // about the machine, so shots and videos go without it.
    virtual bool showsFrameRate() const { return true; }
    // Every frame before the scene's update: the frames-per-second text the scenes' label shows
    // (empty: none).
    virtual void showFrameRate(const std::string& text) = 0;
    // Just before a wanted frame is drawn (a live host picks the frame's render scale here);
    // picture: whether the scene draws a 3D picture (without one, the frame needs no target).
    virtual void beginDraw(bool picture) { (void)picture; }
    // The render scale of the frames shown (percent of the window's size, each side); below 100
    // the frames-per-second label says it.
    virtual int scalePercent() const { return 100; }
    virtual void swapBuffers() = 0;
    virtual void sleepMs(unsigned ms) = 0;
    // What the listener has heard of the sound since the scene's music last started (ms, the
    // device's buffer taken off). False when nothing tells it (a virtual clock, whose sound is
    // heard as it is mixed; no music started; a stalled device): the clock keeps its pace.
    virtual bool heardMusicMs(double& ms) {
        (void)ms;
        return false;
    }
    // Once per frame of a scene that follows its music: the scene clock and, when known, the
    // scene clock of what is heard (before the audio offset). For a debug line.
    virtual void logSync(double sceneClockMs, bool heard, double heardClockMs) {
        (void)sceneClockMs;
        (void)heard;
        (void)heardClockMs;
    }
};

class MainLoop {
public:
    MainLoop(scn::Scene* const scenes[kSceneCount], Host& host);

    // Before the first pass: the first scene (a row of runtime/SceneTable.h, entered as by its key)
    // pending at its entry clock.
    void begin(uint32_t firstScene = 0);
    // Whether the last scene's end starts the first again instead of ending the demo (--loop); each
    // new round prints "i> loop N".
    void setLooping(bool looping) { looping_ = looping; }
    // The sound reaches the listener ms later than the device says (-1000..1000): a scene that
    // follows its music shows each moment that much later.
    void setAudioOffset(int ms) { audioOffsetMs_ = ms; }
    // One pass: events, timeline, pending start, one frame. Returns false once the demo is
    // over; exitCode then holds 0 or the loader's error code.
    bool pass(int& exitCode);

    // State, readable by tests.
    uint32_t currentScene() const { return currentScene_; }
    bool running() const { return running_; }
    bool startPending() const { return sceneStartPending_; }
    uint32_t sceneStartMs() const { return sceneStartMs_; }
    // The current scene's clock (ms since its start, as its music says where it follows it) at
    // the last frame, and at the frame before: what the scene's update was given.
    double sceneClock() const { return sceneClock_; }
    double previousSceneClock() const { return previousSceneClock_; }

private:
    // Stops the current scene and makes index pending, to start at entryMs of its clock.
    void switchTo(uint32_t index, double entryMs);
    // Starts the scene whose key this is, at its entry; false for any other key.
    bool startsScene(int key);
    void handle(const Event& e);
    void frame();

    scn::Scene* scenes_[kSceneCount];
    Host& host_;
    uint32_t currentScene_ = 0;
    bool sceneStartPending_ = false;
    double entryClock_ = 0.0;
    uint32_t sceneStartMs_ = 0;
    uint32_t fpsSecond_ = 0;
    int fpsFrameCount_ = 0;
    std::string fpsText_;  // what the frames-per-second label shows
    bool running_ = true;
    bool looping_ = false;
    unsigned round_ = 1;  // rounds of the timeline begun (--loop)
    int audioOffsetMs_ = 0;
    SoundClock clock_;      // the clock of a scene that follows its music
    double heardBase_ = 0;  // scene clock at the music's start (+ the plus key's seconds)
    uint32_t lastNow_ = 0;  // nowMs of the frame before (or of the scene start)
    double sceneClock_ = 0.0;          // the current scene's clock, ms
    double previousSceneClock_ = 0.0;  // and at the frame before
};

// The frames-per-second text: count in decimal + " fps", and below a scale of 100 % the scale:
// "58 fps 71 %".
std::string fpsTextFor(int frameCount, int scalePercent = 100);

}  // namespace rt
