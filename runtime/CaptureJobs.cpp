// CaptureJobs: shot bookkeeping, and the recording's frame range and progress line.
#include "runtime/CaptureJobs.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/Progress.h"
#include "runtime/ShotWriter.h"

namespace rt {

// The stable sort keeps shots with equal times in their given order, and take depends on the
// ascending order so that next_ only ever moves forward.
ShotJob::ShotJob(std::vector<Shot> shots) : shots_(std::move(shots)) {
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const Shot& a, const Shot& b) { return a.seconds < b.seconds; });
}

bool ShotJob::wants(double t) { return next_ < shots_.size() && t >= shots_[next_].seconds; }

bool ShotJob::take(const uint8_t* rgb, int width, int height, double t, uint32_t, std::string& error) {
    // One frame can satisfy several shots: with shots at 1.0 s and 1.2 s and the first frame at t
    // = 1.5, both files get this frame. A failed save returns at once and leaves next_ on that
    // shot.
    while (next_ < shots_.size() && t >= shots_[next_].seconds) {
        if (!saveShot(shots_[next_].path, rgb, width, height, error)) return false;
        ++next_;
    }
    return true;
}

// shown_ starts at begin_, so on a terminal the first progress line waits 0.25 s.
RecordJob::RecordJob(VideoEncoder& encoder, double from, double to, FrameRate fps)
    : encoder_(encoder),
      from_(from),
      to_(to),
      expected_(framesIn(to - from, fps)),
      terminal_(isatty(STDERR_FILENO) != 0),
      begin_(std::chrono::steady_clock::now()),
      shown_(begin_) {}

bool RecordJob::take(const uint8_t* rgb, int, int, double t, uint32_t ms, std::string& error) {
    // firstMs_ is set from the first frame only.
    if (!started_) {
        started_ = true;
        firstMs_ = ms;
    }
    if (!encoder_.writeFrame(rgb, error)) return false;
    // Example: from 10 to 12 at 60/1 fps, expected_ is 120, so the job is done after the 120th
    // frame written.
    if (encoder_.framesWritten() >= expected_) done_ = true;
    showProgress(t, false);
    return true;
}

void RecordJob::finishProgress() { showProgress(to_, true); }

void RecordJob::showProgress(double t, bool last) {
    const auto now = std::chrono::steady_clock::now();
    const double sinceShown = std::chrono::duration<double>(now - shown_).count();
    // Off a terminal, only the final line is printed.
    if (!last && (!terminal_ || sinceShown < 0.25)) return;  // a few times a second, on a terminal
    shown_ = now;
    const double elapsed = std::chrono::duration<double>(now - begin_).count();
    // The last line always shows a share of 1.0, whatever t is.
    const double share = last ? 1.0 : (t - from_) / (to_ - from_);
    const std::string line = progressLine(share, encoder_.framesWritten(), expected_, elapsed);
    // On a terminal, the carriage return redraws one line in place, and only the last line ends it
    // with a newline.
    if (terminal_)
        fprintf(stderr, "\r%s%s", line.c_str(), last ? "\n" : "");
    else
        fprintf(stderr, "%s\n", line.c_str());
    fflush(stderr);
}

}  // namespace rt
