// LoaderProgress: what the loader thread has done so far and how it ended, shared with the main
// thread (the title shows the progress, the main loop reads the outcome).
#pragma once
#include <atomic>
#include <string>

#include "core/SceneId.h"

namespace core {

struct LoaderProgress {
    // Written once each by the loader thread, read by the title scene on the main thread.
    std::atomic<bool> started{false};
    std::atomic<bool> audioDone{false};
    std::atomic<bool> sceneLoaded[kSceneCount] = {};

    // Loader thread, once: the loader stopped with code (non-zero) and its "e> " line.
    void fail(int code, std::string text) {
        errorText_ = std::move(text);
        error_.store(code, std::memory_order_release);  // publishes the text before the code
    }
    // 0, or the code the loader stopped with. The main loop reads it after joining the loader.
    int error() const { return error_.load(std::memory_order_acquire); }
    // The loader's "e> " line; read only once error() returned non-zero.
    const std::string& errorText() const { return errorText_; }

private:
    std::atomic<int> error_{0};
    std::string errorText_;
};

}  // namespace core
