// PlayedSound: how much of the live mix the listener has heard, from what the mixer hands to the
// device (no SDL; the live mixer feeds it from its post-mix hook). Times are the monotonic clock
// in microseconds, positions sample frames.
//
// What the device holds is measured over its start: it plays from its first request on at its
// rate, so whatever the mixer has handed beyond that is held. A device that asks for one buffer
// at a time holds one buffer; one that fills a queue first (a converter, a ring of periods) holds
// more, and that shows in how fast its first requests follow each other. A request that comes
// late (an audio thread that did not get to run) only makes the hold look smaller, so the
// largest excess over the first second and the first few requests counts: late requests among
// ones on time cannot spoil it. The measurement then ends: the device's own clock runs a little
// faster or slower than its nominal rate, and an excess measured over minutes would grow with
// that drift, not with what the device holds. A device whose timeline slips when its thread is
// late (SDL's disk driver) keeps the hold it had, so every request after a slip shows less than
// it holds; there, a late quick request at the start makes the hold look smaller, and nothing
// the mixer sees tells the two apart.
#pragma once
#include <cstdint>
#include <mutex>

namespace rt {

class PlayedSound {
public:
    // rate: sample frames per second; chunkFrames: the buffer asked of the device, the guess
    // for what it holds until it reports its own.
    PlayedSound(int rate, int chunkFrames) : rate_(rate), chunk_(chunkFrames) {}

    // Audio thread, after each mix: frames handed to the device at time nowUs.
    void handed(int frames, int64_t nowUs);
    // With the audio locked: the music (or a clip) starts with the next frame handed.
    void musicStarts(int64_t nowUs);

    enum class Reading {
        kNone,          // nothing to follow: no music started, or the device has stalled
        kHeard,         // from the frames handed, less the buffer the device holds
        kWallFallback,  // the device never asked for sound: the wall clock less the buffer
    };
    // ms of sound heard at nowUs since the music started (negative while its first frames are
    // still in the device); with late, also whether the device was late then (see late()).
    Reading heardSinceMusicMs(int64_t nowUs, double& ms, bool* late = nullptr) const;
    // ms from nowUs until a frame mixed next is heard: what the device holds and has not played.
    double leadMs(int64_t nowUs) const;
    // Whether the device is late at nowUs: it has played all it was handed and not asked for
    // more (an audio thread that does not get to run); the heard sound stands still meanwhile.
    bool late(int64_t nowUs) const;
    // Frames in the device's buffer as last handed (0 before the first mix).
    int bufferFrames() const;
    // Frames the device holds right after a mix, as measured (0 before the first mix).
    int heldFrames() const;
    int rate() const { return rate_; }

    // A device that has not asked for sound for this long has stalled.
    static int64_t staleUs(int bufferFrames, int rate);
    static constexpr int64_t kSilentDeviceUs = 1000000;  // no mix in 1 s after a start: fall back
    // The hold is measured over the requests within this long of the first, and at least over the
    // first kMeasureHeldRequests (a device with large buffers asks rarely).
    static constexpr int64_t kMeasureHeldUs = 1000000;
    static constexpr int kMeasureHeldRequests = 6;

private:
    double heardFrames(int64_t nowUs) const;  // with the lock held, after a first mix

    const int rate_;
    const int chunk_;
    mutable std::mutex lock_;  // held for a few reads or writes by either thread
    int64_t handed_ = 0;       // frames handed so far
    int64_t lastMixUs_ = -1;   // when the last buffer was handed; -1 never
    int buffer_ = 0;           // frames of the last buffer
    int64_t firstMixUs_ = -1;  // when the device first asked
    int requests_ = 0;         // how often it has asked, up to kMeasureHeldRequests + 1
    int64_t held_ = 0;         // frames held right after a mix
    int64_t anchor_ = -1;      // frame at which the music started; -1 none
    int64_t musicStartUs_ = 0;
};

}  // namespace rt
