// SceneTable: one row per scene, in timeline order: its name on the command line, the key that
// starts it, where its clock enters, where the timeline leaves it, whether its clock follows
// its music and the texts of its own labels (how each is made: runtime/SceneMakers.cpp). The
// timeline, the keys, the options and their help text, the start-up and the label table all
// read it (no SDL, no GL). A scene of core/SceneId.h without its row does not compile.
#pragma once
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/SceneId.h"
#include "scn/TitleLogic.h"

namespace core { struct LoaderProgress; }
namespace scn { class Scene; }

namespace rt {

using core::SceneId;
using core::kSceneCount;

// SDL 1.2 key symbols the loop reacts to.
enum Key : int {
    kKeyEscape = 27, kKeyPlus = 43, kKeyT = 116, kKeyHome = 278, kKeyEnd = 279,
    kKeyF1 = 282, kKeyF2 = 283, kKeyF3 = 284,
};

// Label text codes (render/LabelCode.h: font, colour digit, text) a scene draws by itself.
struct SceneLabels {
    const char* const* codes = nullptr;
    int count = 0;
};
template <std::size_t N>
constexpr SceneLabels sceneLabels(const char* const (&codes)[N]) {
    return {codes, static_cast<int>(N)};
}

// The title box's front: the blank, then a pair per spin (TitleLogic.h's BoxSpin).
inline constexpr const char* kTitleLabels[] = {
    "s2 ",
    "s2Nimbrel",
    "s2a real-time demo",
    "s2in four scenes:",
    "s2title, mine tunnel,",
    "s2a night at the pond",
    "s2and the credits",
    "s2made with C++ and GLSL",
    "s2jump to scenes",
    "s2keys F1 F2 F3",
};

// The credit lines, top to bottom.
inline constexpr const char* kCreditsLabels[] = {
    "s1PROGRAMMING LANGUAGE",
    "s1C++",
    "s1 ",
    "s1DEVELOPMENT ENVIRONMENT",
    "s1Debian GNU/Linux 12",
    "s1CMake",
    "s1GCC 12",
    "s1 ",
    "s1LIBRARIES",
    "s1GLUT (3D functions)",
    "s1GLEW (C shader functions for GLSL)",
    "s1ILUT (image loading)",
    "s1SDL* (video, audio, font)",
    "s1COLLADA14DOM (model loading)",
    "s1ITPP (equation sys. solver for cubic spline calc)",
    "s1BOOST* (init thread)",
    "s1 ",
    "s1SHADER EFFECTS (GLSL)",
    "s1wood (parameterized 3d texture)",
    "s1mine wagon (cubemapped surface)",
    "s1torch fire (distortion & transparency)",
    "s1water (waves+cubemap+reflection+lightmap+shadowmap)",
    "s1nimbrel (distortion & transparency)",
    "s1Velmo's nimbrel face (intensity mapping)",
    "s1 ",
};

struct SceneRow {
    SceneId id;           // the scene the row is for: its index in kScenes
    const char* name;     // on the command line (--start) and in the help text
    const char* keyName;  // the key that starts it, as the README names it
    int key;              // its SDL key symbol
    const char* shows;    // what the key shows, as the help text says it: "the mine tunnel"
    double entryMs;       // scene clock where the timeline and its key start it
    double limitMs;       // scene clock past which the timeline leaves it
    bool followsMusic;    // live, its clock follows its music as it is heard (the title and the
                          // tunnel's train voices have none to follow: they keep the wall clock)
    SceneLabels labels;   // the labels it draws by itself, numbered from firstOwnLabel(scene)
};

constexpr std::array<SceneRow, kSceneCount> kScenes = {{
    {core::kTitleScene, "title", "HOME", kKeyHome, "the title", 0.0, 32000.0, false,
     sceneLabels(kTitleLabels)},
    {core::kTunnelScene, "tunnel", "F1", kKeyF1, "the mine tunnel", 20000.0, 87500.0, false, {}},
    {core::kPondScene, "pond", "F2", kKeyF2, "the pond", 0.0, 105000.0, true, {}},
    {core::kCreditsScene, "credits", "END", kKeyEnd, "the credits", 0.0, 50000.0, true,
     sceneLabels(kCreditsLabels)},
}};

// The first scene whose place in rows (a table with a row per scene, each naming its scene as
// `id`) holds another scene's row, or kSceneCount when every scene has its own. A row left out
// of a std::array is filled with zeros, so its place names scene 0.
template <typename Row>
constexpr uint32_t firstSceneWithoutRow(const std::array<Row, kSceneCount>& rows) {
    for (uint32_t i = 0; i < kSceneCount; ++i)
        if (rows[i].id != i) return i;
    return kSceneCount;
}
static_assert(firstSceneWithoutRow(kScenes) == kSceneCount,
              "each scene of core/SceneId.h needs its row in kScenes, in the order of the ids");

// A key that starts a scene elsewhere than its entry: F3, the pond from the moment the face rises.
struct LateEntryKey {
    const char* keyName;
    int key;
    const char* shows;
    SceneId scene;
    double entryMs;
};
constexpr LateEntryKey kLateEntryKeys[] = {
    {"F3", kKeyF3, "the pond from the face", core::kPondScene, 50000.0}};

// Seconds a scene lasts on the timeline: from its entry to its limit.
constexpr double sceneSeconds(uint32_t scene) {
    return (kScenes[scene].limitMs - kScenes[scene].entryMs) / 1000.0;
}
// Where scene begins on the whole timeline (s); kSceneCount gives the demo's length.
constexpr double sceneStartSeconds(uint32_t scene) {
    return scene == 0 ? 0.0 : sceneStartSeconds(scene - 1) + sceneSeconds(scene - 1);
}
constexpr double kDemoSeconds = sceneStartSeconds(kSceneCount);

// The label table: 0 the title picture, then the loader's progress lines (its start, the audio,
// one per scene, "READY TO GO"), two spare lines, then every scene's own labels in scene order.
using scn::kFirstProgressLabel;
using scn::kReadyLabel;
// The number of scene's first own label; kSceneCount gives the number of labels.
constexpr int firstOwnLabel(uint32_t scene) {
    return scene == 0 ? kReadyLabel + 3 : firstOwnLabel(scene - 1) + kScenes[scene - 1].labels.count;
}
constexpr int kLabelCount = firstOwnLabel(kSceneCount);
// Every label's text code by number (label 0's names the title picture, which is not rendered).
std::vector<std::string> labelTexts();

// A new scene, configured, its own labels numbered from firstOwnLabel(scene); the caller owns
// it (runtime/SceneMakers.cpp, in the program only: it needs the scenes' GL code).
scn::Scene* makeScene(SceneId scene, const core::LoaderProgress& loader);

// The scene named name on the command line, or kSceneCount.
uint32_t sceneNamed(const char* name);
// "title|tunnel|pond|credits" with separator "|"; with last as well, "title, tunnel, pond or
// credits".
std::string sceneNames(const char* separator, const char* last = nullptr);
// "title 0-32 s, tunnel 32-99.5 s, pond 99.5-204.5 s, credits 204.5-254.5 s"
std::string sceneTimeRanges();
// "HOME the title, F1 the mine tunnel, F2 the pond, F3 the pond from the face, END the
// credits": every scene key and what it shows, a late entry after its scene's own key.
std::string sceneKeysText();
// "the pond and the credits": what the keys of the scenes whose clock follows their music show,
// in scene order.
std::string musicFollowersText();
// A number of seconds as the help text writes it: "32", "99.5".
std::string secondsText(double seconds);

}  // namespace rt
