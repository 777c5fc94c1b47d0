// OfflineHost: frame counter as clock, SDL events only for quitting, pixels read from the back
// buffer before the swap.
#include "runtime/OfflineHost.h"

#include <GL/glew.h>
#include <SDL.h>

#include <csignal>
#include <cstdio>

#include "core/State.h"
#include "render/GlCheck.h"
#include "render/ScaledFrame.h"
#include "runtime/DemoTime.h"
#include "runtime/Platform.h"

namespace rt {

namespace {

volatile std::sig_atomic_t interruptRequested = 0;

void onInterrupt(int) { interruptRequested = 1; }

}  // namespace

void catchInterrupt() {
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

OfflineHost::OfflineHost(Demo& demo, FrameRate fps, FrameJob& job,
                         std::function<void(uint32_t)> advanceSound)
    : demo_(demo),
      fps_(fps.num > 0 && fps.den > 0 ? fps : FrameRate()), job_(job), advanceSound_(std::move(advanceSound)) {}

uint32_t OfflineHost::nowMs() { return virtualFrameMs(frame_, fps_); }

bool OfflineHost::pollEvent(Event& e) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Only quitting counts: keys would make the frames depend on when they were pressed.
        if (ev.type == SDL_QUIT || (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE))
            interrupted_ = true;
    }
    if (interruptRequested) interrupted_ = true;
    if ((interrupted_ || job_.done() || !failure_.empty()) && !quitSent_) {
        quitSent_ = true;
        e = Event();
        e.kind = Event::Quit;
        return true;
    }
    return false;
}

void OfflineHost::waitForLoader() { ::waitForLoader(demo_); }

const core::LoaderProgress& OfflineHost::loader() const { return demo_.loader; }

void OfflineHost::resize(int width, int height) { resizeViewport(demo_.labels, width, height); }

void OfflineHost::printClock(unsigned ms) {
    printf("%u\n", ms);
    fflush(stdout);
}

void OfflineHost::reportLoaderError(const std::string& text) { fprintf(stderr, "%s\n", text.c_str()); }

void OfflineHost::showFrameRate(const std::string& text) { demo_.labels.fps.text = text; }

bool OfflineHost::frameWanted() {
    const uint32_t scene = loop_ ? loop_->currentScene() : 0;
    wantedAt_ = demoSeconds(scene, loop_ ? loop_->sceneClock() : 0.0);
    wanted_ = failure_.empty() && !quitSent_ && job_.wants(wantedAt_);
    return wanted_;
}

void OfflineHost::beginDraw(bool picture) {
    render::beginScaledFrame(picture ? scale_ : 1.f, picture);
}

void OfflineHost::swapBuffers() {
    render::showScaledFrame();
    render::checkGlErrors("the frame");
    if (wanted_) {
        const int w = windowWidth, h = windowHeight > 0 ? windowHeight : 1;
        pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // The read buffer stays the framebuffer's own: the back buffer of a plain window, the
        // colour attachment where the platform layer draws the window into a framebuffer object
        // (GL_BACK is an error there).
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
        render::checkGlErrors("reading the frame");
        std::string error;
        if (!job_.take(pixels_.data(), w, h, wantedAt_, nowMs(), error)) failure_ = error;
        SDL_GL_SwapBuffers();
        wanted_ = false;
    }
    ++frame_;
    if (advanceSound_) advanceSound_(nowMs());
}

}  // namespace rt
