// MainLoop: timeline, keys, scene starts and the per-frame clock and fps bookkeeping.
#include "runtime/MainLoop.h"

#include <cmath>

#include "core/State.h"
#include "scn/Scene.h"

namespace rt {

void updateFpsText(int frameCount) { fpsText = std::to_string(frameCount) + " fps"; }

MainLoop::MainLoop(scn::Scene* const scenes[4], Host& host) : host_(host) {
    for (int i = 0; i < 4; ++i) scenes_[i] = scenes[i];
}

void MainLoop::begin(uint32_t firstScene) {
    running_ = true;
    entryClock_ = 0.0;
    currentScene_ = firstScene < 4 ? firstScene : 0;
    sceneStartPending_ = true;
}

void MainLoop::switchTo(uint32_t index) {
    scenes_[currentScene_]->stop();
    currentScene_ = index;
    sceneStartPending_ = true;
}

void MainLoop::handle(const Event& e) {
    switch (e.kind) {
    case Event::Quit: running_ = false; break;
    case Event::Resize: host_.resize(e.width, e.height); break;
    case Event::KeyDown:
        switch (e.key) {
        case kKeyEscape: running_ = false; break;
        case kKeyPlus:
            sceneStartMs_ -= 1000u;
            clock_.skip(1000.0);  // the music does not skip: its mapping moves along
            heardBase_ += 1000.0;
            break;
        case kKeyT: host_.printClock(static_cast<unsigned>(sceneClock)); break;
        case kKeyHome: switchTo(0); break;
        case kKeyEnd: switchTo(3); break;
        case kKeyF1: switchTo(1); break;
        case kKeyF2: switchTo(2); break;
        case kKeyF3: entryClock_ = kPondLateEntryMs; switchTo(2); break;
        default: break;
        }
        break;
    default: break;
    }
}

void MainLoop::frame() {
    const uint32_t now = host_.nowMs();
    const uint32_t second = now / 1000u;
    if (!host_.showsFrameRate()) {
        fpsText.clear();
    } else if (second == fpsSecond_) {
        ++fpsFrameCount_;
    } else {
        updateFpsText(fpsFrameCount_);
        fpsFrameCount_ = 0;
        fpsSecond_ = second;
    }
    previousSceneClock = sceneClock;
    const double wallDelta = static_cast<double>(static_cast<uint32_t>(now - lastNow_));
    lastNow_ = now;
    if (kFollowsMusic[currentScene_]) {
        double heard = 0.0;
        const bool known = host_.heardMusicMs(heard);
        sceneClock = clock_.step(wallDelta, known, heardBase_ + heard - audioOffsetMs_);
        host_.logSync(sceneClock, known, heardBase_ + heard);
    } else {
        sceneClock = static_cast<double>(static_cast<uint32_t>(now - sceneStartMs_));
    }
    scenePhase = static_cast<float>(sceneClock / 10000.0);
    scenes_[currentScene_]->update(previousSceneClock, sceneClock);
    if (host_.frameWanted()) scenes_[currentScene_]->draw();
    host_.swapBuffers();
    host_.sleepMs(1);
}

bool MainLoop::pass(int& exitCode) {
    exitCode = 0;
    Event e;
    while (host_.pollEvent(e)) handle(e);

    // The timeline compares the previous frame's clock with the current row's limit,
    // also when a key has just chosen another scene.
    if (sceneClock > kSceneLimitMs[currentScene_]) {
        if (currentScene_ < 3) switchTo(currentScene_ + 1);
        else running_ = false;
    }

    if (sceneStartPending_) {
        if (currentScene_ != 0) {
            host_.waitForLoader();
            if (loaderError.load() != 0) {
                host_.reportLoaderError(loaderErrorText);
                exitCode = loaderError.load();
                return false;
            }
        }
        if (currentScene_ == 1) entryClock_ = kTunnelEntryMs;
        sceneClock = entryClock_;
        // now - entry, truncated toward zero, kept modulo 2^32.
        lastNow_ = host_.nowMs();
        const double start = std::trunc(static_cast<double>(lastNow_) - entryClock_);
        sceneStartMs_ = static_cast<uint32_t>(static_cast<int64_t>(start));
        clock_.reset(entryClock_);
        heardBase_ = entryClock_;
        entryClock_ = 0.0;
        scenes_[currentScene_]->start();
        sceneStartPending_ = false;
    }

    frame();
    return running_;
}

}  // namespace rt
