// RenderScaleLogic: ladder levels, a median over a window of frames, and three states: measuring
// (drops sized by the picture's area, climbs after spare time with a wait that doubles when a
// climb had to be taken back), judging a drop (taken back and held when it did not help) and
// judging a probe of the whole picture.
#include "runtime/RenderScaleLogic.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Scale ratio between neighbouring levels: six levels halve each side (-10.9 % a step).
const double kStep = std::pow(0.5, 1.0 / 6.0);

}  // namespace

RenderScaleLogic::RenderScaleLogic(const RenderScaleSettings& settings)
    : settings_(settings), upAfterMs_(settings.upAfterMs), retryAfterMs_(settings.retryAfterMs) {
    settings_.minScale = std::min(1.0, std::max(0.25, settings_.minScale));
    settings_.windowFrames = std::max(1, settings_.windowFrames);
    // Whole steps down to minScale; a last step shorter than 10 % replaces the one before it.
    const int steps = static_cast<int>(std::floor(std::log(settings_.minScale) / std::log(kStep) + 1e-9));
    const double lowest = std::pow(kStep, steps);
    levels_ = steps + 1;
    if (lowest > settings_.minScale * (1.0 + 1e-9) && settings_.minScale <= 0.9 * lowest) ++levels_;
    if (settings_.antialiasStep) ++levels_;
    lowest_ = levels_ - 1;
    window_.reserve(static_cast<size_t>(settings_.windowFrames));
}

double RenderScaleLogic::scaleAt(int level) const {
    level -= wholeLevel();
    if (level <= 0) return 1.0;
    if (level >= levels_ - 1 - wholeLevel()) return settings_.minScale;
    return std::pow(kStep, level);
}

namespace {

// The median of times (taken by value: it is reordered).
double medianOf(std::vector<double> times) {
    const auto middle = times.begin() + static_cast<long>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

}  // namespace

double RenderScaleLogic::median() const { return medianOf(window_); }

// The median of the newest half of the window: after a scene change the window still holds frames
// of the scene before, and the frames that call for a drop are the newest.
double RenderScaleLogic::recentMedian() const {
    const size_t n = window_.size();
    std::vector<double> recent;
    // window_ is a ring once full: the oldest at next_, the newest just before it.
    for (size_t i = 1; i <= std::max<size_t>(1, n / 2); ++i)
        recent.push_back(window_[(static_cast<size_t>(next_) + n - i) % n]);
    return medianOf(recent);
}

void RenderScaleLogic::moveTo(int level) {
    level_ = level;
    window_.clear();
    next_ = 0;
    spareMs_ = 0.0;
}

bool RenderScaleLogic::record(double frameMs) {
    if (static_cast<int>(window_.size()) < settings_.windowFrames) {
        window_.push_back(frameMs);
    } else {
        window_[static_cast<size_t>(next_)] = frameMs;
        next_ = (next_ + 1) % settings_.windowFrames;
    }
    return static_cast<int>(window_.size()) >= settings_.windowFrames;
}

void RenderScaleLogic::tickTimers(double frameMs) {
    if (sinceClimbMs_ >= 0.0) sinceClimbMs_ += frameMs;
    if (heldMs_ < 0.0) return;
    // One unlucky judgement (a scene whose cost was still rising) must not hold the whole picture
    // for good: the drop is tried again, each time after twice as long.
    heldMs_ += frameMs;
    if (heldMs_ < retryAfterMs_) return;
    heldMs_ = -1.0;
    retryAfterMs_ = std::min(settings_.upAfterMaxMs, retryAfterMs_ * 2.0);
    lowest_ = levels_ - 1;
    knowsScaling_ = false;
}

void RenderScaleLogic::hold(int lowest) {
    lowest_ = lowest;
    heldMs_ = 0.0;
}

bool RenderScaleLogic::newLighterLoad(double m) {
    // Another load (a scene change), for a window's worth of frames, not a busy moment of the
    // host: what was learnt about scaling no longer holds.
    const bool heavier = loadRef_ > 0.0 && m > loadRef_ * settings_.loadChange;
    const bool lighter = loadRef_ > 0.0 && m * settings_.loadChange < loadRef_;
    otherLoadFrames_ = heavier || lighter ? otherLoadFrames_ + 1 : 0;
    if (otherLoadFrames_ < settings_.windowFrames) return false;
    forgetLoad();
    return lighter;
}

void RenderScaleLogic::forgetLoad() {
    lowest_ = levels_ - 1;
    knowsScaling_ = false;
    loadRef_ = 0.0;
    otherLoadFrames_ = 0;
    straightToLowest_ = false;
    heldMs_ = -1.0;
    retryAfterMs_ = settings_.retryAfterMs;
    // Climbs that failed in the scene before say nothing of this one.
    upAfterMs_ = settings_.upAfterMs;
    sinceClimbMs_ = -1.0;
}

bool RenderScaleLogic::addFrame(double frameMs) {
    if (!(frameMs >= 0.0)) return false;  // a clock that stepped back, or NaN: nothing to learn
    tickTimers(frameMs);
    if (!record(frameMs)) return false;
    const double m = median();
    // A much lighter scene (the credits after the face): the pass that scales up may be most of
    // its frame, so the whole picture is tried at once, not climbed to in steps.
    if (newLighterLoad(m) && state_ == State::Measuring && level_ > wholeLevel())
        return startProbe(m);
    switch (state_) {
        case State::JudgingDrop: return judgeDrop(m, frameMs);
        case State::JudgingProbe: return judgeProbe(m);
        case State::Measuring: break;
    }
    return measure(m, frameMs);
}

bool RenderScaleLogic::measure(double m, double frameMs) {
    if (m > settings_.budgetMs * settings_.lateFactor) return late(m);
    return spare(m, frameMs);
}

bool RenderScaleLogic::judgeDrop(double m, double frameMs) {
    const bool notFaster = m > judgedMedian_ * settings_.dropGain;
    if (notFaster && level_ < levels_ - 1 && m > settings_.budgetMs * settings_.lateFactor) {
        // One step may save too little to show within the frames' noise (or, below the whole
        // picture, less than the pass that scales up costs) where the lowest scale saves much
        // more: before the drop is given up, the lowest scale is weighed against the level it
        // came from (and a retry under this load goes there at once).
        straightToLowest_ = true;
        moveTo(levels_ - 1);
        return true;
    }
    state_ = State::Measuring;
    knowsScaling_ = true;
    if (notFaster) {
        // Smaller did not make it faster: back, and hold there while the load stays, or until
        // the retry is due.
        loadRef_ = judgedMedian_;
        hold(judgedFrom_);
        moveTo(judgedFrom_);
        return true;
    }
    retryAfterMs_ = settings_.retryAfterMs;
    loadRef_ = m;
    return measure(m, frameMs);
}

bool RenderScaleLogic::judgeProbe(double m) {
    state_ = State::Measuring;
    knowsScaling_ = true;
    if (m <= judgedMedian_ * settings_.dropGain) {
        // Whole is faster: stay whole under this load, held as after a useless drop, so that one
        // unlucky window (a busy moment of the host while the probe ran) cannot keep the whole
        // picture for good while frames run late.
        loadRef_ = m;
        hold(wholeLevel());
        return false;
    }
    loadRef_ = judgedMedian_;
    moveTo(judgedFrom_);
    return true;
}

bool RenderScaleLogic::late(double m) {
    if (level_ < lowest_) return stepDown(m);
    // Late at the lowest scale, and nothing says scaling pays under this load (a scene entered
    // scaled): try the whole picture once, which skips the pass that scales up.
    if (level_ <= wholeLevel() || knowsScaling_) return false;
    return startProbe(m);
}

bool RenderScaleLogic::stepDown(double m) {
    // The picture's cost goes with its area: as many levels as bring it within the budget, at
    // least one. Fixed costs make this an underestimate; the next window drops again.
    const double wanted = scale() * std::sqrt(settings_.budgetMs / m);
    int level = level_ + 1;
    if (!antialiased()) {
        // Giving anti-aliasing up is a step of its own, not sized by the picture's area.
        while (level < lowest_ && scaleAt(level) > wanted) ++level;
        if (straightToLowest_) level = lowest_;
    }
    // A drop soon after a climb: the climb failed, and the next waits twice as long.
    if (sinceClimbMs_ >= 0.0 && sinceClimbMs_ < settings_.failedWithinMs)
        upAfterMs_ = std::min(settings_.upAfterMaxMs, upAfterMs_ * 2.0);
    sinceClimbMs_ = -1.0;
    state_ = State::JudgingDrop;
    judgedFrom_ = level_;
    judgedMedian_ = recentMedian();
    moveTo(level);
    return true;
}

bool RenderScaleLogic::startProbe(double m) {
    state_ = State::JudgingProbe;
    judgedFrom_ = level_;
    judgedMedian_ = m;
    moveTo(wholeLevel());
    return true;
}

bool RenderScaleLogic::spare(double m, double frameMs) {
    if (level_ == 0) return false;
    // Spare: the level above, costed by area from this one, would stay within the budget.
    const double s = scale();
    const double budget = settings_.budgetMs * settings_.spareFactor;
    const double up = scaleAt(level_ - 1);
    if (m * (up / s) * (up / s) > budget) {
        spareMs_ = 0.0;
        return false;
    }
    spareMs_ += frameMs;
    if (spareMs_ < upAfterMs_) return false;
    // Climb as far as the area estimate allows, at least a level; anti-aliasing comes back only
    // from the whole picture without it.
    int level = level_ - 1;
    while (level > wholeLevel()) {
        const double r = scaleAt(level - 1) / s;
        if (m * r * r > budget) break;
        --level;
    }
    sinceClimbMs_ = 0.0;
    moveTo(level);
    return true;
}

}  // namespace rt
