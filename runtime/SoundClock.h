// SoundClock: a scene clock that follows the sound the listener hears, steered smoothly (no SDL).
#pragma once

namespace rt {

// Steering: the clock runs at the wall clock's pace times 1 + error / kSteerMs, the rate held
// within kMinRate..kMaxRate, so it never runs backwards, never jumps, and closes an error of
// e ms in about kSteerMs (after the rate limit has let a large one shrink).
constexpr double kSteerMs = 250.0;
constexpr double kMinRate = 0.5;
constexpr double kMaxRate = 1.5;

class SoundClock {
public:
    // Starts the clock at ms (scene clock), with no sound to follow yet.
    void reset(double ms) { value_ = ms; }
    // Moves the clock ahead by ms at once (the plus key): a wanted jump.
    void skip(double ms) { value_ += ms; }
    // One frame: the wall clock advanced by wallDeltaMs (>= 0). With a target (the scene clock of
    // what the listener hears now) the clock steers towards it; without one it keeps the wall's
    // pace. Returns the new reading, never below the last.
    double step(double wallDeltaMs, bool hasTarget, double targetMs);
    double value() const { return value_; }

private:
    double value_ = 0.0;
};

}  // namespace rt
