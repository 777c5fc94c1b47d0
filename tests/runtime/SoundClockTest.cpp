// Following the heard sound: the steered clock and the play position counted from the mixes.
#include <gtest/gtest.h>

#include "runtime/PlayedSound.h"
#include "runtime/SoundClock.h"

TEST(SoundClock, CatchesUpWithoutJumpingOrRunningBackwards) {
    // The sound starts 190 ms behind the picture (a buffer in the device), then runs at the
    // wall's pace; frames of 16 ms.
    const struct {
        double soundLagMs;  // how far the heard sound starts behind the clock
        double soundRate;   // heard ms per wall ms
    } cases[] = {{190.0, 1.0}, {-300.0, 1.0}, {0.0, 1.004}, {0.0, 0.996}, {500.0, 1.0}};
    for (const auto& c : cases) {
        rt::SoundClock clock;
        clock.reset(1000.0);
        double wall = 0.0, last = clock.value();
        for (int frame = 1; frame <= 600; ++frame) {
            wall += 16.0;
            const double heard = 1000.0 - c.soundLagMs + wall * c.soundRate;
            const double now = clock.step(16.0, true, heard);
            EXPECT_GE(now - last, 16.0 * rt::kMinRate - 1e-9) << c.soundLagMs;  // never stalls
            EXPECT_LE(now - last, 16.0 * rt::kMaxRate + 1e-9) << c.soundLagMs;  // never jumps
            last = now;
            if (frame > 300) {
                EXPECT_NEAR(now, heard, 5.0) << c.soundLagMs << " frame " << frame;
            }
        }
    }
}

TEST(SoundClock, KeepsTheWallsPaceWithoutASoundAndSkipsOnRequest) {
    rt::SoundClock clock;
    clock.reset(50000.0);
    EXPECT_DOUBLE_EQ(clock.step(16.0, false, 0.0), 50016.0);
    EXPECT_DOUBLE_EQ(clock.step(0.0, true, 0.0), 50016.0);  // no time passed: no step back
    clock.skip(1000.0);
    EXPECT_DOUBLE_EQ(clock.value(), 51016.0);
    // A stalled sound (its reading stuck) slows the picture but never freezes it.
    double last = clock.value();
    for (int i = 0; i < 100; ++i) {
        const double now = clock.step(16.0, true, 51016.0);
        EXPECT_GE(now - last, 8.0 - 1e-9);
        last = now;
    }
}

TEST(PlayedSound, HeardIsHandedLessTheBufferPlayedOnSinceTheLastMix) {
    rt::PlayedSound played(22050, 4096);
    double ms = 0.0;
    EXPECT_EQ(played.heardSinceMusicMs(0, ms), rt::PlayedSound::Reading::kNone);  // no music
    played.handed(4096, 0);        // the device took its first buffer at t = 0
    played.musicStarts(10000);     // the music starts with the next frame mixed
    EXPECT_NEAR(played.leadMs(10000), 4096 / 22.05 - 10.0, 0.01);
    played.handed(4096, 185760);  // its first buffer goes to the device...
    ASSERT_EQ(played.heardSinceMusicMs(185760, ms), rt::PlayedSound::Reading::kHeard);
    EXPECT_NEAR(ms, 0.0, 0.01);   // ... and begins to be heard
    ASSERT_EQ(played.heardSinceMusicMs(185760 + 100000, ms), rt::PlayedSound::Reading::kHeard);
    EXPECT_NEAR(ms, 100.0, 0.01);
    // The buffer runs out and no next one comes: the reading stops at its end...
    ASSERT_EQ(played.heardSinceMusicMs(185760 + 250000, ms), rt::PlayedSound::Reading::kHeard);
    EXPECT_NEAR(ms, 4096 / 22.05, 0.01);
    // ... and a device that stalls for long tells nothing more.
    EXPECT_EQ(played.heardSinceMusicMs(185760 + 700000, ms), rt::PlayedSound::Reading::kNone);
    EXPECT_EQ(played.bufferFrames(), 4096);
}

TEST(PlayedSound, ADeviceThatNeverAsksFallsBackToTheWallLessTheChunk) {
    rt::PlayedSound played(22050, 2048);
    double ms = 0.0;
    played.musicStarts(5000000);
    EXPECT_EQ(played.heardSinceMusicMs(5500000, ms), rt::PlayedSound::Reading::kNone);
    ASSERT_EQ(played.heardSinceMusicMs(7000000, ms), rt::PlayedSound::Reading::kWallFallback);
    EXPECT_NEAR(ms, 2000.0 - 2048 / 22.05, 0.01);
    EXPECT_NEAR(played.leadMs(7000000), 2048 / 22.05, 0.01);
}

TEST(PlayedSound, ADeviceThatFillsAQueueFirstHoldsMoreThanOneBuffer) {
    // A converter in front of the device asks twice within its first period of 1024 frames,
    // then once per 2048 frames: it holds a buffer and a period.
    rt::PlayedSound played(22050, 2048);
    const int64_t period = 1024 * 1000000LL / 22050;
    played.handed(2048, 0);
    played.handed(2048, period);
    for (int k = 1; k < 20; ++k) played.handed(2048, period + k * 2 * period);
    EXPECT_NEAR(played.heldFrames(), 3072, 2);
    played.musicStarts(period + 19 * 2 * period + 10);  // music from the next mix on
    const int64_t next = period + 20 * 2 * period;
    played.handed(2048, next);
    double ms = 0.0;
    ASSERT_EQ(played.heardSinceMusicMs(next, ms), rt::PlayedSound::Reading::kHeard);
    EXPECT_NEAR(ms, -1024 / 22.05, 0.2);  // a period of older sound still plays before it
    ASSERT_EQ(played.heardSinceMusicMs(next + 2 * period, ms), rt::PlayedSound::Reading::kHeard);
    EXPECT_NEAR(ms, 1024 / 22.05, 0.2);
}

namespace {

// A device with a clock of its own behind a converter: it asks for its first buffer at 0, for
// the second once it has played one period (1024 frames), then once per buffer (2048 frames),
// so it holds a buffer and a period. Each request after the first, which starts the device's
// clock, comes lateUs(k) after it was due (an audio thread that did not get to run); rateScale
// > 1 makes the device's clock run fast.
struct QueueDevice {
    static constexpr int kRate = 22050;
    static constexpr int kBuffer = 2048;
    static constexpr int kHeld = 3072;  // a buffer and a period
    double rateScale = 1.0;
    int64_t dueUs(int k) const {
        const double frames = k == 0 ? 0.0 : 1024.0 + (k - 1) * 2048.0;
        return static_cast<int64_t>(frames * 1e6 / kRate / rateScale);
    }
};

}  // namespace

TEST(PlayedSound, LateRequestsDoNotShrinkTheMeasuredHold) {
    // Each case: the requests' lateness by index (us). Late requests only make the device look
    // as if it held less; the ones on time show what it holds.
    struct Case {
        const char* what;
        int64_t (*lateUs)(int k);
    };
    const Case cases[] = {
        {"on time", [](int) -> int64_t { return 0; }},
        {"jitter of up to 14 ms, a third on time",
         [](int k) -> int64_t { return k % 3 == 0 ? 0 : (k * 7919 % 15) * 1000; }},
        {"the quick second request 80 ms late", [](int k) -> int64_t { return k == 1 ? 80000 : 0; }},
        {"a busy start-up: every request after the first within 0.6 s 60 ms late, then on time",
         [](int k) -> int64_t { return k > 0 && QueueDevice().dueUs(k) < 600000 ? 60000 : 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::PlayedSound played(QueueDevice::kRate, QueueDevice::kBuffer);
        QueueDevice device;
        for (int k = 0; k < 200; ++k) played.handed(QueueDevice::kBuffer, device.dueUs(k) + c.lateUs(k));
        EXPECT_NEAR(played.heldFrames(), QueueDevice::kHeld, 2);
    }
}

TEST(PlayedSound, TheHoldIsMeasuredAtTheStartNotFromTheClocksDrift) {
    // A device whose clock runs 1 % fast asks a little early every time: over minutes the excess
    // of what it was handed over the nominal rate grows by seconds' worth, while what it holds
    // stays a buffer and a period. The reading follows what it was handed, so it keeps up.
    rt::PlayedSound played(QueueDevice::kRate, QueueDevice::kBuffer);
    QueueDevice device;
    device.rateScale = 1.01;
    played.handed(QueueDevice::kBuffer, device.dueUs(0));
    played.musicStarts(1);  // the music starts with the second buffer
    int k = 1;
    for (; device.dueUs(k) < 100000000; ++k) played.handed(QueueDevice::kBuffer, device.dueUs(k));
    // Within the first second the drift adds at most 1 % of a second.
    EXPECT_NEAR(played.heldFrames(), QueueDevice::kHeld, 0.01 * QueueDevice::kRate + 2);
    // Right after the last request the device has played all but what it holds.
    double ms = 0.0;
    ASSERT_EQ(played.heardSinceMusicMs(device.dueUs(k - 1), ms), rt::PlayedSound::Reading::kHeard);
    const double truth = ((k - 1) * 2048.0 - QueueDevice::kHeld) * 1000.0 / QueueDevice::kRate;
    EXPECT_NEAR(ms, truth, 10.0);
}

TEST(PlayedSound, IsLateOnceItHasPlayedAllItWasHanded) {
    rt::PlayedSound played(22050, 2205);
    EXPECT_FALSE(played.late(0));  // never asked: not late, just silent
    played.handed(2205, 1000000);  // 100 ms
    EXPECT_FALSE(played.late(1099000));
    EXPECT_TRUE(played.late(1101000));
}
