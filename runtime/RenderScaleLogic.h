// RenderScaleLogic: the live render scale chosen from the frame times, without GL or SDL. The 3D
// picture is drawn at scale s of the window (each side) and scaled up; s steps along a ladder of
// levels about 11 % apart, drops at once when frames run late and climbs only after seconds of
// spare time, so that it settles instead of bouncing. Scaling up costs a pass over the window:
// where a drop does not make the frames at least 3 % faster than the frames that called for it (a
// picture whose cost is not in its pixels; a step is weighed again at the lowest scale before
// that) it is taken back, and the scale stays until the frame time halves or doubles, or until a
// retry is due (after 10 s, doubling with each drop that fails again); a scene entered scaled that runs late at the lowest scale, or that is much lighter than
// the one before, tries the whole picture once, and where that is faster it is held the same way.
// Where anti-aliasing can be given up, it is the ladder's first step down and its last step up.
#pragma once
#include <vector>

namespace rt {

struct RenderScaleSettings {
    double budgetMs = 1000.0 / 60.0;  // the frame time to stay within (the display's refresh)
    double minScale = 0.5;            // the lowest scale, 0.25..1 (above 0.9: none below 1)
    int windowFrames = 16;            // frames measured at a level before it is judged
    double lateFactor = 1.1;          // late: the window's median above budget x this
    double spareFactor = 0.8;         // spare: a level up is expected within budget x this
    double upAfterMs = 2000.0;        // spare time before the first climb (ms)
    double upAfterMaxMs = 64000.0;    // the longest wait after climbs that failed (ms)
    double failedWithinMs = 10000.0;  // a drop this soon after a climb makes the climb failed
    double dropGain = 0.97;           // a drop (or a probe of the whole picture) must bring the
                                      // median below this x the one before (a step of the ladder
                                      // saves a fifth of the pixels, and the pixels are about a
                                      // third of a tunnel frame on llvmpipe: ~7 %)
    double loadChange = 2.0;          // a median this many times larger or smaller: another load
    double retryAfterMs = 10000.0;    // a drop taken back is tried again after this long (ms),
                                      // twice as long after each that fails again, at most
                                      // upAfterMaxMs
    bool antialiasStep = false;       // the ladder's top level is the whole picture anti-aliased:
                                      // the first step down gives anti-aliasing up, the last
                                      // step up takes it back
};

class RenderScaleLogic {
public:
    explicit RenderScaleLogic(const RenderScaleSettings& settings = RenderScaleSettings());

    // Takes the time of one frame (ms, from one shown frame to the next). True when the scale
    // changed with it; the new scale holds from the next frame on.
    bool addFrame(double frameMs);
    // The scale the next frame is drawn at, minScale..1.
    double scale() const { return scaleAt(level_); }
    // Whether the next frame is anti-aliased (the top level of a ladder with antialiasStep).
    bool antialiased() const { return settings_.antialiasStep && level_ == 0; }
    // Whether anti-aliasing is on the ladder (its top level) at all.
    bool antialiasStep() const { return settings_.antialiasStep; }
    // The scale of ladder level k (0: 1, each level 0.5^(1/6) of the one above, the last minScale;
    // with antialiasStep levels 0 and 1 are both 1, anti-aliased and not).
    double scaleAt(int level) const;
    int level() const { return level_; }
    int levels() const { return levels_; }
    // The wait for spare time before the next climb (ms); doubles with each failed climb.
    double upAfterMs() const { return upAfterMs_; }
    // The wait before a drop that was taken back is tried again (ms).
    double retryAfterMs() const { return retryAfterMs_; }

private:
    // What the controller does with a full window of frames at its level (the first windowFrames
    // frames after every change of level only fill the window).
    enum class State {
        Measuring,     // late frames drop the scale, lasting spare time climbs it
        JudgingDrop,   // the window decides whether the drop it follows made frames faster
        JudgingProbe,  // the window decides whether the whole picture (a probe) is faster
    };

    // The level of the whole picture without anti-aliasing: 1 with antialiasStep, else 0.
    int wholeLevel() const { return settings_.antialiasStep ? 1 : 0; }
    // Goes to level with an empty window and no spare time counted.
    void moveTo(int level);
    // Puts frameMs into the window; true once the window is full.
    bool record(double frameMs);
    // The median of the window (ms).
    double median() const;
    // The median of the window's newest half (ms): the frames that called for a drop.
    double recentMedian() const;
    // Advances the time since the last climb and the hold; a hold that lasted its wait ends, and
    // the next one waits twice as long.
    void tickTimers(double frameMs);
    // Holds the scale at lowest and above until the load changes or the retry is due.
    void hold(int lowest);
    // Counts windows that say another load; after windowFrames of them in a row, forgets what was
    // learnt under the old one. True when that happened and the new load is much lighter.
    bool newLighterLoad(double m);
    // Forgets the hold, the wait after failed climbs and what was learnt of scaling.
    void forgetLoad();

    // One function per state, each given the window's median m (ms); true when the level changed.
    // Measuring: late frames drop the scale, lasting spare time climbs it.
    bool measure(double m, double frameMs);
    // JudgingDrop: a drop that made frames faster stays (and the frames are measured); one that
    // did not is weighed at the lowest scale while frames run late, else taken back and held.
    bool judgeDrop(double m, double frameMs);
    // JudgingProbe: a faster whole picture stays, held; else back to the level before.
    bool judgeProbe(double m);

    // Measuring, late: one step or more down, or a probe of the whole picture at the lowest.
    bool late(double m);
    // Measuring, not late: climbs once the frames have had spare time for upAfterMs.
    bool spare(double m, double frameMs);
    // Drops as many levels as the area estimate asks, then judges the drop.
    bool stepDown(double m);
    // Tries the whole picture at once, then judges it.
    bool startProbe(double m);

    RenderScaleSettings settings_;
    int levels_;              // ladder levels, level 0 the full size
    int level_ = 0;
    State state_ = State::Measuring;
    std::vector<double> window_;  // frame times at this level, the newest windowFrames
    int next_ = 0;                // where the next time goes in window_
    double spareMs_ = 0.0;        // time the frames have had spare time, without a break
    double upAfterMs_;
    double sinceClimbMs_ = -1.0;  // time since the last climb; < 0: none to judge
    int judgedFrom_ = 0;          // JudgingDrop, JudgingProbe: the level before the move
    double judgedMedian_ = 0.0;   // the median there that called for it (ms)
    int lowest_;                  // the lowest level allowed (raised by a hold)
    double heldMs_ = -1.0;        // time the hold has lasted; < 0: none
    double retryAfterMs_;         // the hold's length before the drop is tried again (ms)
    bool knowsScaling_ = false;   // a drop or probe under this load showed whether scaling pays
    bool straightToLowest_ = false;  // a step down was weighed at the lowest scale under this
                                     // load: the next drop goes there
    double loadRef_ = 0.0;        // the median that load is recognised by (ms); 0: none yet
    int otherLoadFrames_ = 0;     // frames in a row whose median says another load
};

}  // namespace rt
