// Pond sound: the symphony starts with the scene, gives way to the song when the face first
// shows, and a second entry (F2 again) plays both again from their beginnings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeSound.h"
#include "scn/NimbrelScene.h"

namespace {

// The pond as the demo makes it, loaded from the data folder (its working directory, as the
// demo's).
struct Pond {
    FakeSound sound;
    scn::NimbrelScene scene{scn::pondConfig()};
    Pond() {
        EXPECT_EQ(chdir(NIMBREL_DATA_DIR), 0);
        scene.sound = &sound;
        std::string message;
        EXPECT_EQ(scene.load(message), 0) << message;
    }
    // One entry into the scene: start, then updates every 50 ms of scene clock up to endMs.
    std::vector<std::string> play(double endMs) {
        sound.calls.clear();
        scene.startPlay();
        for (double t = 0.0; t < endMs; t += 50.0) scene.update(t, t + 50.0);
        scene.stop();
        return sound.calls;
    }
};

int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace

TEST(PondSound, EveryEntryPlaysTheSymphonyAndThenTheSongAgain) {
    Pond pond;
    ASSERT_EQ(pond.sound.loaded.size(), 2u);  // the symphony (handle 0), the song (handle 1)
    for (int entry = 1; entry <= 2; ++entry) {
        const std::vector<std::string> calls = pond.play(75000.0);
        ASSERT_FALSE(calls.empty()) << "entry " << entry;
        EXPECT_EQ(calls.front(), "music 0 loops 1 from 0") << "entry " << entry;
        EXPECT_EQ(count(calls, "clip 1 on 6 at -1"), 1) << "entry " << entry << ": the song, once";
        EXPECT_EQ(calls.back(), "halt music") << "entry " << entry;
    }
}

// Before the face shows, the song stays silent.
TEST(PondSound, NoSongBeforeTheFaceShows) {
    Pond pond;
    const std::vector<std::string> calls = pond.play(30000.0);
    EXPECT_EQ(count(calls, "clip 1 on 6 at -1"), 0);
}
