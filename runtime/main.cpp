// Program entry: options, the data folder, library start-up, the main loop live (SDL events, a
// monotonic clock) or offline (a virtual clock saving shots or recording a video), teardown.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <IL/il.h>
#include <IL/ilu.h>
#define ILUT_USE_OPENGL
#include <IL/ilut.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "audio/RecorderSound.h"
#include "core/Console.h"
#include "core/ExitCodes.h"
#include "render/GlCheck.h"
#include "render/GlState.h"
#include "render/ScaledFrame.h"
#include "runtime/CaptureJobs.h"
#include "runtime/DataFolder.h"
#include "runtime/Display.h"
#include "runtime/MainLoop.h"
#include "runtime/MixerSound.h"
#include "runtime/OfflineHost.h"
#include "runtime/Options.h"
#include "runtime/Platform.h"
#include "runtime/RenderScaleLogic.h"
#include "runtime/Version.h"
#include "runtime/VideoEncoder.h"

namespace {

// The demo's window, clock and console, as the main loop sees them when playing live.
class SdlHost : public rt::Host {
public:
    // scale: the options' (0: auto, chosen from the frame times where framebuffer objects exist);
    // aa: the options' --aa (automatic anti-aliasing is the automatic scale's first step down).
    SdlHost(rt::Demo& demo, double scale, int aa)
        : demo_(demo),
          autoScale_(scale <= 0.0 && GLEW_EXT_framebuffer_object),
          fixedScale_(scale > 0.0 ? static_cast<float>(scale) : 1.f),
          scaler_(scaleSettings(autoScale_ && aa == rt::kAntialiasAuto &&
                                render::frameAntialiasCanDrop())) {}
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
    void waitForLoader() override { ::waitForLoader(demo_); }
    const core::LoaderProgress& loader() const override { return demo_.loader; }
    void resize(int width, int height) override { resizeViewport(demo_.labels, width, height); }
    void printClock(unsigned ms) override {
        printf("%u\n", ms);
        fflush(stdout);
    }
    void reportLoaderError(const std::string& text) override {
        fprintf(stderr, "%s\n", text.c_str());
    }
    void showFrameRate(const std::string& text) override { demo_.labels.fps.text = text; }
    void beginDraw(bool picture) override {
        drawnScale_ = render::beginScaledFrame(
            !picture ? 1.f : autoScale_ ? static_cast<float>(scaler_.scale()) : fixedScale_,
            picture && (!scaler_.antialiasStep() || scaler_.antialiased()));
    }
    int scalePercent() const override { return static_cast<int>(std::lround(drawnScale_ * 100.f)); }
    // The frame time is measured from one shown frame to the next. With NIMBREL_SCALE_LOG set,
    // each change of the automatic scale prints "i> render scale <scale> wall <ms>".
    void swapBuffers() override {
        render::showScaledFrame();
        render::checkGlErrors("the frame");
        SDL_GL_SwapBuffers();
        const int64_t now = rt::monotonicUs();
        if (autoScale_ && lastSwapUs_ != 0 && scaler_.addFrame((now - lastSwapUs_) / 1000.0) &&
            scaleLog_)
            core::info("render scale %.3f%s wall %.3f", scaler_.scale(),
                       scaler_.antialiased() ? " anti-aliased" : "", now / 1000.0);
        lastSwapUs_ = now;
    }
    void sleepMs(unsigned ms) override { usleep(ms * 1000); }
    bool heardMusicMs(double& ms) override {
        const rt::MixerSound& mixer = demo_.mixer;
        const rt::PlayedSound::Reading reading = mixer.heardSinceMusicMs(ms, &late_);
        if (reading == rt::PlayedSound::Reading::kWallFallback && !fallbackSaid_) {
            fallbackSaid_ = true;
            core::info("sound device reports no play position: the picture follows the wall "
                       "clock less the mixer's %.0f ms buffer",
                       mixer.deviceRate() > 0 ? mixer.chunkFrames() * 1000.0 / mixer.deviceRate()
                                              : 0.0);
        }
        return reading != rt::PlayedSound::Reading::kNone;
    }
    // NIMBREL_SYNC_LOG set: one line per frame of a scene that follows its music, with the
    // monotonic clock (ms), the scene clock and the scene clock of what is heard, marked "late"
    // while the device has played all it was handed and waits for the audio thread.
    void logSync(double sceneClockMs, bool heard, double heardClockMs) override {
        if (!syncLog_) return;
        if (heard && !deviceSaid_) {
            deviceSaid_ = true;
            const rt::MixerSound& mixer = demo_.mixer;
            const int buffer = mixer.deviceBufferFrames();
            const int rate = mixer.deviceRate();
            const int held = mixer.deviceHeldFrames();
            core::info("sync device %d Hz, buffer %d frames (%.1f ms), holds %d frames (%.1f ms), "
                       "chunk %d frames",
                       rate, buffer, rate > 0 ? buffer * 1000.0 / rate : 0.0, held,
                       rate > 0 ? held * 1000.0 / rate : 0.0, mixer.chunkFrames());
        }
        if (heard)
            core::info("sync wall %.3f clock %.3f heard %.3f%s", rt::monotonicUs() / 1000.0,
                       sceneClockMs, heardClockMs, late_ ? " late" : "");
        else
            core::info("sync wall %.3f clock %.3f heard -", rt::monotonicUs() / 1000.0, sceneClockMs);
    }

private:
    static rt::RenderScaleSettings scaleSettings(bool antialiasStep) {
        rt::RenderScaleSettings settings;
        settings.antialiasStep = antialiasStep;
        return settings;
    }

    rt::Demo& demo_;
    bool autoScale_;
    float fixedScale_;
    float drawnScale_ = 1.f;  // the scale of the frame last drawn
    // The budget is a 60 Hz display's frame: SDL 1.2 does not tell the display's refresh rate.
    rt::RenderScaleLogic scaler_;
    int64_t lastSwapUs_ = 0;
    bool scaleLog_ = std::getenv("NIMBREL_SCALE_LOG") != nullptr;
    bool syncLog_ = std::getenv("NIMBREL_SYNC_LOG") != nullptr;
    bool fallbackSaid_ = false;
    bool deviceSaid_ = false;
    bool late_ = false;  // the device was late at the last reading
};

// OpenGL defaults every scene starts from, and the one DevIL image the demo binds.
void setDefaults(bool live) {
    if (live) {
        SDL_EnableKeyRepeat(500, 30);
        SDL_ShowCursor(SDL_DISABLE);
    }
    render::resetState();  // the state between passes; each pass binds what it draws with
    glClearColor(0.f, 0.f, 0.f, 1.f);

    ILuint image;
    ilGenImages(1, &image);
    ilBindImage(image);
}

int playLive(rt::Demo& demo, const rt::Options& options) {
    SdlHost host(demo, options.scale, options.aa);
    rt::MainLoop loop(demo.scenes, host);
    loop.setLooping(options.loop);
    loop.setAudioOffset(options.audioOffsetMs);
    loop.begin(static_cast<uint32_t>(options.startScene));
    int exitCode = 0;
    while (loop.pass(exitCode)) {
    }
    return exitCode;
}

// Steps the demo on a virtual clock at fps frames per second, with job taking the frames and
// recorder mixing the sound; the loop's own exit code, or that of a failed job.
int runOffline(rt::Demo& demo, const rt::Options& options, rt::FrameRate fps, rt::FrameJob& job,
               audio::RecorderSound& recorder, std::vector<int16_t>& pcm) {
    rt::OfflineHost offline(demo, fps, job, [&](uint32_t ms) { recorder.advanceTo(ms, pcm); });
    // Their clock has no deadline: at 1 unless a scale is asked for.
    offline.setScale(options.scale > 0.0 ? static_cast<float>(options.scale) : 1.f);
    rt::MainLoop loop(demo.scenes, offline);
    offline.attach(&loop);
    // Every frame depends only on its time: the loader's progress is complete from the first.
    waitForLoader(demo);
    loop.begin(static_cast<uint32_t>(options.startScene));
    int exitCode = 0;
    while (loop.pass(exitCode)) {
    }
    if (exitCode == 0 && !offline.failure().empty()) {
        core::error("%s", offline.failure().c_str());
        exitCode = core::kExitCaptureFailed;
    }
    return exitCode;
}

int takeShots(rt::Demo& demo, const rt::Options& options, audio::RecorderSound& recorder) {
    rt::ShotJob job(options.shots);
    std::vector<int16_t> pcm;
    const int code = runOffline(demo, options, rt::FrameRate(), job, recorder, pcm);
    if (code != 0) return code;
    if (!job.done()) {
        core::error("the demo ended before every shot was taken");
        return core::kExitCaptureFailed;
    }
    return 0;
}

int record(rt::Demo& demo, const rt::Options& options, audio::RecorderSound& recorder,
           rt::VideoEncoder& encoder) {
    const double begin = rt::sceneStartSeconds(options.startScene);
    const double from = options.fromSeconds < begin ? begin : options.fromSeconds;
    const double to = options.toSeconds < 0.0 ? rt::kDemoSeconds : options.toSeconds;
    rt::RecordJob job(encoder, from, to, options.fps);
    std::vector<int16_t> pcm;
    rt::catchInterrupt();
    int code = runOffline(demo, options, options.fps, job, recorder, pcm);
    if (code != 0 && code != core::kExitCaptureFailed) return code;  // a loader error
    job.finishProgress();
    // The sound from the first frame on; what was recorded so far is kept even after a failure.
    const size_t first = static_cast<size_t>(audio::frameAtMs(job.firstMs())) * 2;
    const std::vector<int16_t> sound(pcm.begin() + static_cast<std::ptrdiff_t>(std::min(first, pcm.size())),
                                     pcm.end());
    std::string error;
    if (job.frames() == 0) {
        core::error("no frame was recorded");
        return core::kExitCaptureFailed;
    }
    if (!encoder.finish(sound, audio::kSampleRate, error)) {
        core::error("%s", error.c_str());
        return core::kExitCaptureFailed;
    }
    core::info("recorded %lld frames into %s", static_cast<long long>(job.frames()),
               options.recordPath.c_str());
    return code;
}

// Before anything else: the options, and --help or --version answered. -1 to go on, else the
// process's exit status.
int readOptions(int argc, char** argv, rt::Options& options) {
    std::string reason;
    if (rt::parseOptions(argc, argv, options, reason) != 0) {
        fputs(rt::usageLine(), stderr);
        fprintf(stderr, "nimbrel: %s\n", reason.c_str());
        return core::kExitUsage;
    }
    if (options.help) {
        fputs(rt::usageText(), stdout);
        return 0;
    }
    if (options.version) {
        fputs(rt::versionLine(), stdout);
        return 0;
    }
    return -1;
}

// Moves into the data folder, keeping shots and recordings where they were asked for; 0 or the
// exit code of a folder that cannot be used.
int enterDataFolder(rt::Options& options) {
    const std::string workDir = rt::currentDirectory();
    rt::anchorOutputs(options, workDir);
    const rt::DataChoice data = rt::chooseDataDir(
        options.dataDir, workDir, rt::installedDataDir(rt::executablePath(), NIMBREL_DATA_FROM_BIN));
    if (!data.error.empty()) {
        core::error("%s", data.error.c_str());
        return core::kExitDataFolder;
    }
    if (chdir(data.dir.c_str()) != 0) {
        core::error("data folder %s: %s", data.dir.c_str(), std::strerror(errno));
        return core::kExitDataFolder;
    }
    return 0;
}

// What must hold before a window opens: a display, and for a recording ffmpeg and a writable
// file (encoder opened). 0 or the exit code.
int checkOutputs(const rt::Options& options, rt::VideoEncoder& encoder) {
    // freeglut and SDL end the process on their own terms without a display: say it our way.
    std::string displayProblem;
    if (!rt::displayReachable(displayProblem)) {
        core::error("no display: %s", displayProblem.c_str());
        return core::kExitNoDisplay;
    }
    if (options.recordPath.empty()) return 0;
    if (!rt::VideoEncoder::ffmpegAvailable()) {
        core::error("ffmpeg not found: recording needs it (Debian package ffmpeg)");
        return core::kExitFfmpegMissing;
    }
    std::string error;
    if (!encoder.open(options.recordPath, options.width, options.height, options.fps, error)) {
        core::error("%s", error.c_str());
        return core::kExitCaptureFailed;
    }
    return 0;
}

// SDL with no subsystem yet (its shutdown runs once more at process exit), freeglut and DevIL.
void startLibraries(int& argc, char** argv) {
    SDL_Init(SDL_INIT_NOPARACHUTE);
    atexit(SDL_Quit);
    glutInit(&argc, argv);
    ilutRenderer(ILUT_OPENGL);
    ilInit();
    iluInit();
    ilutInit();
}

}  // namespace

int main(int argc, char** argv) {
    rt::Options options;
    const int answered = readOptions(argc, argv, options);
    if (answered >= 0) return answered;
    if (const int code = enterDataFolder(options)) return code;
    rt::VideoEncoder encoder;
    if (const int code = checkOutputs(options, encoder)) return code;
    startLibraries(argc, argv);

    audio::RecorderSound recorder;
    PlatformConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = !options.window && !options.offline();
    config.sound = options.offline() ? &recorder : nullptr;
    config.antialias = options.aa == rt::kAntialiasAuto  ? render::kAskAntialiasAuto
                       : options.aa == rt::kAntialiasOff ? render::kAskAntialiasOff
                                                         : options.aa;
    rt::Demo demo;
    const int setup = initAll(demo, config);
    if (setup != 0) {
        shutdown(demo);
        return setup;
    }
    setDefaults(!options.offline());

    int exitCode = 0;
    if (!options.shots.empty())
        exitCode = takeShots(demo, options, recorder);
    else if (!options.recordPath.empty())
        exitCode = record(demo, options, recorder, encoder);
    else
        exitCode = playLive(demo, options);
    shutdown(demo);
    return exitCode;
}
