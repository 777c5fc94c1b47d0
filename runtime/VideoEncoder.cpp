// VideoEncoder: two ffmpeg runs: raw RGB frames through a pipe into a video-only file, then that
// file with the sound into the container FILE names (H.264 + AAC, or VP9 + Opus for .webm).
#include "runtime/VideoEncoder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace rt {

namespace {

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Starts ffmpeg with args in its own process group (a Ctrl-C reaches only the demo, which then
// ends the video cleanly); stdinFd, when >= 0, becomes its standard input.
bool spawnFfmpeg(const std::vector<std::string>& args, int stdinFd, pid_t& pid, std::string& error) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    const int rc = posix_spawnp(&pid, "ffmpeg", &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        error = std::string("cannot start ffmpeg: ") + std::strerror(rc);
        return false;
    }
    return true;
}

// Waits for the child; true when it exited with 0.
bool waitFor(pid_t pid, std::string& error) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            error = std::string("ffmpeg lost: ") + std::strerror(errno);
            return false;
        }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = WIFSIGNALED(status) ? "ffmpeg was killed by signal " + std::to_string(WTERMSIG(status))
                                : "ffmpeg failed with status " + std::to_string(WEXITSTATUS(status));
    return false;
}

}  // namespace

VideoEncoder::~VideoEncoder() {
    std::string ignored;
    if (pipe_ >= 0) closeVideo(ignored);
    removeTemporaries();
    if (!finished_ && frames_ == 0 && !path_.empty()) std::remove(path_.c_str());  // the probe's
}

bool VideoEncoder::ffmpegAvailable() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (dir.empty()) dir = ".";
        if (access((dir + "/ffmpeg").c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

bool VideoEncoder::open(const std::string& path, int width, int height, FrameRate fps, std::string& error) {
    path_ = path;
    width_ = width;
    height_ = height;
    fps_ = fps;
    // Fail before rendering anything when the file cannot be written.
    const int probe = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    if (probe < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    ::close(probe);
    videoPath_ = path + ".video.mkv";
    audioPath_ = path + ".sound.raw";

    // SIGPIPE would end the demo silently when ffmpeg dies: a failed write reports it instead.
    signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    const bool webm = endsWith(path, ".webm");
    std::vector<std::string> args = {
        "ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", std::to_string(width) + "x" + std::to_string(height),
        "-r", std::to_string(fps.num) + "/" + std::to_string(fps.den), "-i", "pipe:0",
        // glReadPixels gives the bottom row first; H.264 and VP9 in 4:2:0 want even sizes.
        "-vf", "vflip,pad=ceil(iw/2)*2:ceil(ih/2)*2", "-pix_fmt", "yuv420p"};
    if (webm) {
        for (const char* a : {"-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "33", "-deadline", "realtime",
                              "-cpu-used", "8", "-row-mt", "1"})
            args.push_back(a);
    } else {
        // The demo is mostly night: adaptive quantisation biased to dark areas keeps the water
        // and the rock free of blocks.
        for (const char* a : {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-x264-params",
                              "aq-mode=3"})
            args.push_back(a);
    }
    args.push_back(videoPath_);
    // ffmpeg reads "-nostdin" as "do not read keys from stdin"; frames still come through pipe:0.
    pid_t pid = -1;
    const bool started = spawnFfmpeg(args, fds[0], pid, error);
    ::close(fds[0]);
    if (!started) {
        ::close(fds[1]);
        return false;
    }
    child_ = pid;
    pipe_ = fds[1];
    return true;
}

bool VideoEncoder::writeFrame(const uint8_t* rgb, std::string& error) {
    if (pipe_ < 0) {
        error = "ffmpeg is not running";
        return false;
    }
    const size_t size = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(pipe_, rgb + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("ffmpeg stopped taking frames: ") + std::strerror(errno);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ++frames_;
    return true;
}

bool VideoEncoder::closeVideo(std::string& error) {
    if (pipe_ >= 0) ::close(pipe_);
    pipe_ = -1;
    if (child_ < 0) return false;
    const pid_t child = child_;
    child_ = -1;
    return waitFor(child, error);
}

bool VideoEncoder::finish(const std::vector<int16_t>& pcm, int rate, std::string& error) {
    if (!closeVideo(error)) {
        removeTemporaries();
        return false;
    }
    // The sound for exactly the frames written: frames x rate x den / num sample frames.
    const size_t wanted = static_cast<size_t>(frames_ * rate * fps_.den / fps_.num) * 2;
    std::vector<int16_t> sound(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(
                                                              wanted < pcm.size() ? wanted : pcm.size()));
    sound.resize(wanted, 0);
    FILE* out = std::fopen(audioPath_.c_str(), "wb");
    const bool written = out && std::fwrite(sound.data(), sizeof(int16_t), sound.size(), out) == sound.size();
    const bool closed = out && std::fclose(out) == 0;
    if (!written || !closed) {
        error = "cannot write " + audioPath_ + ": " + std::strerror(errno);
        removeTemporaries();
        return false;
    }
    const bool webm = endsWith(path_, ".webm");
    const bool mp4 = endsWith(path_, ".mp4");
    std::vector<std::string> args = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                                     "-i", videoPath_, "-f", "s16le", "-ar", std::to_string(rate),
                                     "-ac", "2", "-i", audioPath_, "-map", "0:v", "-map", "1:a",
                                     "-c:v", "copy"};
    if (webm) {
        for (const char* a : {"-c:a", "libopus", "-b:a", "128k", "-ar", "48000"}) args.push_back(a);
    } else {
        for (const char* a : {"-c:a", "aac", "-b:a", "160k", "-ar", "44100"}) args.push_back(a);
    }
    if (mp4) {
        args.push_back("-movflags");
        args.push_back("+faststart");  // playable in a browser while it loads
    }
    args.push_back(path_);
    pid_t pid = -1;
    const bool ok = spawnFfmpeg(args, -1, pid, error) && waitFor(pid, error);
    removeTemporaries();
    finished_ = ok;
    return ok;
}

void VideoEncoder::removeTemporaries() {
    if (!videoPath_.empty()) std::remove(videoPath_.c_str());
    if (!audioPath_.empty()) std::remove(audioPath_.c_str());
}

}  // namespace rt
