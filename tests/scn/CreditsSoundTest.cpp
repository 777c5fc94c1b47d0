// Credits sound: the farewell plays from the credits' start, fades out over their last four
// seconds and halts when they are left; without its file the credits stay silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeSound.h"
#include "scn/ByeScene.h"
#include "scn/CreditsLogic.h"

namespace {

// A sound whose music never loads, as with a missing or damaged file.
struct NoMusicSound : FakeSound {
    int loadMusic(const std::string& path, std::string& error) override {
        error = "Couldn't open " + path;
        return -1;
    }
};

// Runs the credits from start to their end in steps of stepMs, then leaves them; returns the
// sound calls with the scene clock (ms) each was made at, "@t call".
std::vector<std::string> rollCredits(scn::ByeScene& credits, FakeSound& sound, double stepMs) {
    std::vector<std::string> log;
    auto take = [&](double t) {
        for (const std::string& c : sound.calls) log.push_back("@" + std::to_string(static_cast<int>(t)) + " " + c);
        sound.calls.clear();
    };
    credits.start();
    take(0.0);
    for (double t = 0.0; t < scn::kCreditsMs + stepMs; t += stepMs) {
        credits.update(t, t + stepMs);
        take(t + stepMs);
    }
    credits.stop();
    take(scn::kCreditsMs + stepMs);
    return log;
}

}  // namespace

TEST(CreditsMusic, PlaysFromTheStartFadesOnceOverTheLastFourSecondsHaltsOnStop) {
    FakeSound sound;
    scn::ByeScene credits(scn::creditsConfig(), 20, 25);
    credits.sound = &sound;
    std::string message;
    ASSERT_EQ(credits.load(message), 0);
    EXPECT_EQ(sound.loaded, std::vector<std::string>{"sound/credits/farewell.ogg"});

    const std::vector<std::string> expected = {"@0 music 0 loops 1 from 0", "@46000 fade 4000",
                                               "@50250 halt music"};
    EXPECT_EQ(rollCredits(credits, sound, 250.0), expected);
}

TEST(CreditsMusic, WithoutItsFileTheCreditsRollSilently) {
    NoMusicSound sound;
    scn::ByeScene credits(scn::creditsConfig(), 20, 25);
    credits.sound = &sound;
    std::string message = "unchanged";
    EXPECT_EQ(credits.load(message), 0);  // not a failure: the demo runs on
    EXPECT_EQ(message, "unchanged");
    EXPECT_TRUE(rollCredits(credits, sound, 250.0).empty());
}

TEST(CreditsMusic, FadeStartsInTheStepThatReaches46000Ms) {
    const struct {
        double previous, now;
        bool due;
    } cases[] = {
        {45984.0, 46000.0, true},   // lands on it
        {45990.0, 46006.0, true},   // steps over it
        {45000.0, 47000.0, true},   // the "+" key's one-second jump
        {46000.0, 46016.0, false},  // already begun in the step before
        {0.0, 0.0, false},          // the first update
        {49990.0, 50010.0, false},  // the very end
    };
    for (const auto& c : cases)
        EXPECT_EQ(scn::creditsFadeDue(c.previous, c.now), c.due) << c.previous << " -> " << c.now;
}
