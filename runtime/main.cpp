// Program entry: library start-up, the main loop on SDL events and a monotonic clock, teardown.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <IL/il.h>
#include <IL/ilu.h>
#define ILUT_USE_OPENGL
#include <IL/ilut.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "core/State.h"
#include "runtime/MainLoop.h"
#include "runtime/Platform.h"

namespace {

// The demo's window, clock and console, as the main loop sees them.
class SdlHost : public rt::Host {
public:
    uint32_t nowMs() override {
        // Counter and its frequency (microseconds), both signed 64-bit, read at every call.
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        const int64_t frequency = 1000000;
        const int64_t counter = static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
        return static_cast<uint32_t>(counter * 1000 / frequency);
    }
    bool pollEvent(rt::Event& e) override {
        SDL_Event ev;
        if (!SDL_PollEvent(&ev)) return false;
        e = rt::Event();
        if (ev.type == SDL_KEYDOWN) {
            e.kind = rt::Event::KeyDown;
            e.key = ev.key.keysym.sym;
        } else if (ev.type == SDL_QUIT) {
            e.kind = rt::Event::Quit;
        } else if (ev.type == SDL_VIDEORESIZE) {
            e.kind = rt::Event::Resize;
            e.width = ev.resize.w;
            e.height = ev.resize.h;
        }
        return true;
    }
    void waitForLoader() override { ::waitForLoader(); }
    void resize(int width, int height) override { resizeViewport(width, height); }
    void printClock(unsigned ms) override {
        printf("%u\n", ms);
        fflush(stdout);
    }
    void reportLoaderError(const std::string& text) override {
        fprintf(stderr, "%s\n", text.c_str());
    }
    void swapBuffers() override { SDL_GL_SwapBuffers(); }
    void sleepMs(unsigned ms) override { usleep(ms * 1000); }
};

}  // namespace

int main(int argc, char** argv) {
    // SDL with no subsystem yet; its shutdown runs once more at process exit.
    SDL_Init(SDL_INIT_NOPARACHUTE);
    atexit(SDL_Quit);

    glutInit(&argc, argv);
    ilutRenderer(ILUT_OPENGL);
    ilInit();
    iluInit();
    ilutInit();

    const int setup = initAll(PlatformConfig());
    if (setup != 0) {
        shutdown();
        return setup;
    }

    SDL_EnableKeyRepeat(500, 30);
    SDL_ShowCursor(SDL_DISABLE);

    glEnable(GL_DEPTH_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glCullFace(GL_FRONT);

    ILuint image;
    ilGenImages(1, &image);
    ilBindImage(image);

    SdlHost host;
    rt::MainLoop loop(scenes, host);
    loop.begin();
    int exitCode = 0;
    while (loop.pass(exitCode)) {
    }
    shutdown();
    return exitCode;
}
