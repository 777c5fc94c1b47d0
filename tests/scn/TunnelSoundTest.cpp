// Tunnel sound: the five train voices start one per frame at falling volumes, and each keeps
// going with the clip that matches the train's speed when its clip ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "FakeSound.h"
#include "scn/TunnelScene.h"
#include "scn/TunnelSound.h"

namespace {

// The ride as the demo makes it, loaded from the data folder (its working directory, as the
// demo's), playing through its own sound or through `through`.
struct Ride {
    FakeSound ownSound;
    FakeSound& sound;
    scn::TunnelScene scene{scn::tunnelConfig()};
    explicit Ride(FakeSound* through = nullptr) : sound(through ? *through : ownSound) {
        EXPECT_EQ(chdir(NIMBREL_DATA_DIR), 0);
        scene.sound = &sound;
        std::string message;
        EXPECT_EQ(scene.load(message), 0) << message;
        scene.startRide();
        sound.calls.clear();
    }
};

}  // namespace

TEST(TunnelVoices, FiveVoicesStartOnePerFrameAtFallingVolumes) {
    Ride ride;
    ASSERT_EQ(ride.sound.loaded.size(), 202u);  // the music, then train-0 .. train-200
    double t = 20000.0;
    for (int frame = 0; frame < 8; ++frame, t += 16.0) ride.scene.update(t, t + 16.0);
    const std::vector<std::string> expected = {"clip 1 on 0 at 40", "clip 1 on 1 at 32", "clip 1 on 2 at 24",
                                               "clip 1 on 3 at 16", "clip 1 on 4 at 8"};
    EXPECT_EQ(ride.sound.calls, expected);
}

TEST(TunnelVoices, AFinishedVoicePlaysTheClipOfTheTrainsSpeed) {
    Ride ride;
    ride.scene.update(20000.0, 20016.0);  // voice 0 starts
    const struct {
        double speed;
        const char* next;  // the call the finished channel makes, or "" for silence
    } cases[] = {
        {0.0005, "clip 1 on 0 at -1"},    // below 0.00101: train-0
        {0.0015, "clip 51 on 0 at -1"},   // train-50
        {0.003, "clip 201 on 0 at -1"},   // train-200, the last
        {0.00305, ""},                    // past the last clip: the voice falls silent
    };
    for (const auto& c : cases) {
        ride.sound.calls.clear();
        ride.scene.train.speed = c.speed;
        ride.sound.finish(0);
        if (*c.next)
            EXPECT_EQ(ride.sound.calls, std::vector<std::string>{c.next}) << c.speed;
        else
            EXPECT_TRUE(ride.sound.calls.empty()) << c.speed;
    }
    // A channel halted while it still plays is not finished: nothing follows it.
    ride.sound.calls.clear();
    ride.scene.train.speed = 0.0005;
    ride.sound.playing[0] = true;
    ride.sound.handler(0);
    EXPECT_TRUE(ride.sound.calls.empty());
}

TEST(TunnelVoices, StopRemovesTheHandlerAndHaltsEverything) {
    Ride ride;
    ride.scene.stop();
    const std::vector<std::string> expected = {"handler off", "halt -1", "halt music"};
    EXPECT_EQ(ride.sound.calls, expected);
}

// The handler reaches the voices of the ride started last, and none once their scene is gone:
// a handler the mixer calls late plays nothing rather than read a deleted scene.
TEST(TunnelVoices, TheHandlerFollowsTheRideStartedLastAndForgetsADeletedOne) {
    Ride first;
    first.scene.update(20000.0, 20016.0);  // voice 0 starts on the first ride's sound
    FakeSound secondSound;  // outlives its ride
    {
        Ride second(&secondSound);
        second.scene.train.speed = 0.0015;
        first.sound.calls.clear();
        first.sound.finish(0);  // the first ride's mixer still calls the one handler
        EXPECT_TRUE(first.sound.calls.empty());
        EXPECT_EQ(secondSound.calls, std::vector<std::string>{"clip 51 on 0 at -1"});
        secondSound.calls.clear();
    }
    first.sound.calls.clear();
    first.sound.finish(0);
    secondSound.finish(0);
    // The second ride was heard last and is gone: nothing plays, on either sound.
    EXPECT_TRUE(first.sound.calls.empty());
    EXPECT_TRUE(secondSound.calls.empty());
    first.scene.startRide();
    first.sound.calls.clear();
    first.scene.train.speed = 0.0005;
    first.sound.finish(0);
    EXPECT_EQ(first.sound.calls, std::vector<std::string>{"clip 1 on 0 at -1"});
}
