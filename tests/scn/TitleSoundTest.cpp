// Title sound: the theme plays on the title's clock from the first update that finds it loaded
// (from the title's start in a recording, a moment later live, where the loader opens the sound
// device first), once a start, and halts when the title is left; without its file the title is
// silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeSound.h"
#include "core/LoaderProgress.h"
#include "core/SceneId.h"
#include "scn/TitleLogic.h"
#include "scn/WelcomeScene.h"

namespace {

// A sound whose music never loads, as with a missing or damaged file.
struct NoMusicSound : FakeSound {
    int loadMusic(const std::string& path, std::string& error) override {
        error = "Couldn't open '" + path + "'";
        return -1;
    }
};

// The title with its theme loaded into sound when the loader reaches it.
struct Title {
    explicit Title(core::Sound& sound) : scene(scn::titleConfig(), 10, loader) { scene.sound = &sound; }

    // The loader loads the title's sound and says so, as loaderMain does.
    void load() {
        std::string message = "unchanged";
        EXPECT_EQ(scene.load(message), 0);  // never a failure: the demo runs on
        EXPECT_EQ(message, "unchanged");
        loader.sceneLoaded[core::kTitleScene] = true;
    }

    core::LoaderProgress loader;
    scn::WelcomeScene scene;
};

// Starts the title and steps its clock in steps of stepMs up to endMs, the loader loading the
// title's sound in the step that reaches loadMs (negative: before the start; past endMs: not in
// this run); then leaves it. Returns the sound calls
// with the title's clock (ms) each was made at, "@t call".
std::vector<std::string> playTitle(Title& title, FakeSound& sound, double stepMs, double loadMs,
                                   double endMs = scn::kTitleThemeEndMs) {
    std::vector<std::string> log;
    auto take = [&](double t) {
        for (const std::string& c : sound.calls) log.push_back("@" + std::to_string(static_cast<int>(t)) + " " + c);
        sound.calls.clear();
    };
    if (loadMs < 0.0) title.load();
    title.scene.start();
    take(0.0);
    title.scene.update(0.0, 0.0);  // the first frame, at the title's start
    take(0.0);
    for (double t = 0.0; t < endMs; t += stepMs) {
        if (t < loadMs && t + stepMs >= loadMs) title.load();
        title.scene.update(t, t + stepMs);
        take(t + stepMs);
    }
    title.scene.stop();
    take(endMs);
    return log;
}

}  // namespace

TEST(TitleMusic, ARecordingHearsTheThemeFromTheTitlesStartUntilItIsLeft) {
    FakeSound sound;
    Title title(sound);
    // A recording waits for the loader before its first frame.
    const std::vector<std::string> expected = {"@0 music 0 loops 1 from 0", "@32000 halt music"};
    EXPECT_EQ(playTitle(title, sound, 1000.0 / 60.0, -1.0), expected);
    EXPECT_EQ(sound.loaded, std::vector<std::string>{"sound/title/nightfall.ogg"});
}

TEST(TitleMusic, LiveTheThemeStartsWhenLoadedAtTheTitlesClock) {
    // The loader opens the device and loads the theme while the title already runs: the theme
    // comes in at the title's clock, so that it still ends with the title; once.
    const struct {
        double loadMs;
        std::vector<std::string> calls;
    } cases[] = {
        {300.0, {"@500 music 0 loops 1 from 500", "@32000 halt music"}},
        {4200.0, {"@4250 music 0 loops 1 from 4250", "@32000 halt music"}},
        {27900.0, {"@28000 music 0 loops 1 from 28000", "@32000 halt music"}},
        {28100.0, {}},  // only the fade would be left: the title stays silent, nothing to halt
    };
    for (const auto& c : cases) {
        FakeSound sound;
        Title title(sound);
        EXPECT_EQ(playTitle(title, sound, 250.0, c.loadMs), c.calls) << "loaded at " << c.loadMs;
    }
}

TEST(TitleMusic, EachStartOfTheTitlePlaysItAgainFromItsStart) {
    // HOME during the title, or a looping demo's next round.
    FakeSound sound;
    Title title(sound);
    EXPECT_EQ(playTitle(title, sound, 250.0, -1.0, 10000.0),
              (std::vector<std::string>{"@0 music 0 loops 1 from 0", "@10000 halt music"}));
    EXPECT_EQ(playTitle(title, sound, 250.0, 1e9, 5000.0),  // the loader's work stays done
              (std::vector<std::string>{"@0 music 0 loops 1 from 0", "@5000 halt music"}));
}

TEST(TitleMusic, WithoutItsFileTheTitleIsSilent) {
    NoMusicSound sound;
    Title title(sound);
    EXPECT_TRUE(playTitle(title, sound, 250.0, -1.0).empty());
    FakeSound silent;  // a title set up without a theme
    scn::WelcomeScene bare(scn::TitleConfig(), 10, title.loader);
    bare.sound = &silent;
    std::string message;
    EXPECT_EQ(bare.load(message), 0);
    EXPECT_TRUE(silent.loaded.empty());
    bare.start();
    bare.update(0.0, 0.0);
    bare.update(0.0, 1000.0);
    bare.stop();
    EXPECT_TRUE(silent.calls.empty());
}

TEST(TitleMusic, StartsInTheFirstStepItIsLoadedInOnceAndNotPast28000Ms) {
    const struct {
        bool loaded, started;
        double now, from;
    } cases[] = {
        {true, false, 0.0, 0.0},          // a recording's first frame
        {true, false, 733.0, 733.0},      // live, the step after the loader had it
        {true, false, 28000.0, 28000.0},  // the last moment it starts
        {true, false, 28016.0, -1.0},     // past it: its fade alone is not worth starting
        {false, false, 500.0, -1.0},      // not loaded yet
        {true, true, 500.0, -1.0},        // already playing
        {true, false, -5.0, 0.0},         // never before the piece's start
    };
    for (const auto& c : cases)
        EXPECT_EQ(scn::titleThemeStartMs(c.loaded, c.started, c.now), c.from)
            << c.loaded << " " << c.started << " " << c.now;
}
