// MainLoop: timeline, keys, scene starts and the per-frame clock and fps bookkeeping.
#include "runtime/MainLoop.h"

#include <cmath>

#include "core/Console.h"
#include "core/State.h"
#include "scn/Scene.h"

namespace rt {

std::string fpsTextFor(int frameCount, int scalePercent) {
    std::string text = std::to_string(frameCount) + " fps";
    if (scalePercent < 100) text += " " + std::to_string(scalePercent) + " %";
    return text;
}

MainLoop::MainLoop(scn::Scene* const scenes[kSceneCount], Host& host) : host_(host) {
    for (uint32_t i = 0; i < kSceneCount; ++i) scenes_[i] = scenes[i];
}

void MainLoop::begin(uint32_t firstScene) {
    running_ = true;
    currentScene_ = firstScene < kSceneCount ? firstScene : 0;
    entryClock_ = kScenes[currentScene_].entryMs;
    sceneStartPending_ = true;
}

void MainLoop::switchTo(uint32_t index, double entryMs) {
    scenes_[currentScene_]->stop();
    currentScene_ = index;
    entryClock_ = entryMs;
    sceneStartPending_ = true;
}

bool MainLoop::startsScene(int key) {
    // Each key enters its scene at that scene's own entry clock (a late-entry key at its own);
    // the last key of a batch wins.
    for (uint32_t i = 0; i < kSceneCount; ++i) {
        if (kScenes[i].key == key) {
            switchTo(i, kScenes[i].entryMs);
            return true;
        }
    }
    for (const LateEntryKey& late : kLateEntryKeys) {
        if (late.key == key) {
            switchTo(late.scene, late.entryMs);
            return true;
        }
    }
    return false;
}

void MainLoop::handle(const Event& e) {
    switch (e.kind) {
    case Event::Quit: running_ = false; break;
    case Event::Resize: host_.resize(e.width, e.height); break;
    case Event::KeyDown:
        if (startsScene(e.key)) break;
        switch (e.key) {
        case kKeyEscape: running_ = false; break;
        case kKeyPlus:
            sceneStartMs_ -= 1000u;
            clock_.skip(1000.0);  // the music does not skip: its mapping moves along
            heardBase_ += 1000.0;
            break;
        case kKeyT: host_.printClock(static_cast<unsigned>(sceneClock_)); break;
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
        fpsText_.clear();
    } else if (second == fpsSecond_) {
        ++fpsFrameCount_;
    } else {
        fpsText_ = fpsTextFor(fpsFrameCount_, host_.scalePercent());
        fpsFrameCount_ = 0;
        fpsSecond_ = second;
    }
    host_.showFrameRate(fpsText_);
    previousSceneClock_ = sceneClock_;
    const double wallDelta = static_cast<double>(static_cast<uint32_t>(now - lastNow_));
    lastNow_ = now;
    if (kScenes[currentScene_].followsMusic) {
        double heard = 0.0;
        const bool known = host_.heardMusicMs(heard);
        sceneClock_ = clock_.step(wallDelta, known, heardBase_ + heard - audioOffsetMs_);
        host_.logSync(sceneClock_, known, heardBase_ + heard);
    } else {
        sceneClock_ = static_cast<double>(static_cast<uint32_t>(now - sceneStartMs_));
    }
    scenes_[currentScene_]->update(previousSceneClock_, sceneClock_);
    if (host_.frameWanted()) {
        host_.beginDraw(scenes_[currentScene_]->drawsPicture());
        scenes_[currentScene_]->draw();
    }
    host_.swapBuffers();
    host_.sleepMs(1);
}

bool MainLoop::pass(int& exitCode) {
    exitCode = 0;
    Event e;
    while (host_.pollEvent(e)) handle(e);

    // The timeline compares the previous frame's clock with the current row's limit. A scene a
    // key has just chosen has no clock of its own yet: it is tested from its first frame on.
    if (!sceneStartPending_ && sceneClock_ > kScenes[currentScene_].limitMs) {
        if (currentScene_ + 1 < kSceneCount) {
            switchTo(currentScene_ + 1, kScenes[currentScene_ + 1].entryMs);
        } else if (looping_) {
            // The demo again from the title, as at its start; the loader's work stays done.
            switchTo(0, kScenes[0].entryMs);
            for (scn::Scene* scene : scenes_) scene->rewind();
            ++round_;
            core::info("loop %u", round_);  // the round now beginning, 2 for the first repeat
        } else {
            running_ = false;
        }
    }

    if (sceneStartPending_) {
        if (currentScene_ != 0) {
            host_.waitForLoader();
            const core::LoaderProgress& loader = host_.loader();
            if (const int error = loader.error(); error != 0) {
                host_.reportLoaderError(loader.errorText());
                exitCode = error;
                return false;
            }
        }
        sceneClock_ = entryClock_;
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
