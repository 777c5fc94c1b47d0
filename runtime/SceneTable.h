// SceneTable: one row per scene, in timeline order: its name on the command line, the key that
// starts it, where its clock enters, where the timeline leaves it and whether its clock follows
// its music. The timeline, the keys,
// the options and their help text all read it (no SDL, no GL).
#pragma once
#include <cstdint>
#include <string>

#include "core/SceneId.h"

namespace rt {

using core::SceneId;
using core::kSceneCount;

// SDL 1.2 key symbols the loop reacts to.
enum Key : int {
    kKeyEscape = 27, kKeyPlus = 43, kKeyT = 116, kKeyHome = 278, kKeyEnd = 279,
    kKeyF1 = 282, kKeyF2 = 283, kKeyF3 = 284,
};

struct SceneRow {
    const char* name;     // on the command line (--start) and in the help text
    const char* keyName;  // the key that starts it, as the README names it
    int key;              // its SDL key symbol
    double entryMs;       // scene clock where the timeline and its key start it
    double limitMs;       // scene clock past which the timeline leaves it
    bool followsMusic;    // live, its clock follows its music as it is heard (the title and the
                          // tunnel's train voices have none to follow: they keep the wall clock)
};

constexpr SceneRow kScenes[kSceneCount] = {
    {"title", "HOME", kKeyHome, 0.0, 32000.0, false},
    {"tunnel", "F1", kKeyF1, 20000.0, 87500.0, false},
    {"pond", "F2", kKeyF2, 0.0, 105000.0, true},
    {"credits", "END", kKeyEnd, 0.0, 50000.0, true},
};

// A key that starts a scene elsewhere than its entry: F3, the pond from the moment the face rises.
struct LateEntryKey {
    int key;
    SceneId scene;
    double entryMs;
};
constexpr LateEntryKey kLateEntryKeys[] = {{kKeyF3, core::kPondScene, 50000.0}};

// Seconds a scene lasts on the timeline: from its entry to its limit.
constexpr double sceneSeconds(uint32_t scene) {
    return (kScenes[scene].limitMs - kScenes[scene].entryMs) / 1000.0;
}
// Where scene begins on the whole timeline (s); kSceneCount gives the demo's length.
constexpr double sceneStartSeconds(uint32_t scene) {
    return scene == 0 ? 0.0 : sceneStartSeconds(scene - 1) + sceneSeconds(scene - 1);
}
constexpr double kDemoSeconds = sceneStartSeconds(kSceneCount);

// The scene named name on the command line, or kSceneCount.
uint32_t sceneNamed(const char* name);
// "title|tunnel|pond|credits" with separator "|"; with last as well, "title, tunnel, pond or
// credits".
std::string sceneNames(const char* separator, const char* last = nullptr);
// "title 0-32 s, tunnel 32-99.5 s, pond 99.5-204.5 s, credits 204.5-254.5 s"
std::string sceneTimeRanges();
// A number of seconds as the help text writes it: "32", "99.5".
std::string secondsText(double seconds);

}  // namespace rt
