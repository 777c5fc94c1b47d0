// SceneTable: the label table, lookups and the texts the options derive
// from the table.
#include "runtime/SceneTable.h"

#include <cstdio>
#include <cstring>

namespace rt {

// The order must match firstOwnLabel: the three fixed lines, one progress line per scene and three
// more come first, so each scene's k-th code lands at index firstOwnLabel(scene) + k.
std::vector<std::string> labelTexts() {
    std::vector<std::string> texts = {"s1Nimbrel", "m1i> random table init done",
                                      "m1i> audio init done"};
    for (uint32_t i = 0; i < kSceneCount; ++i)
        texts.push_back("m1i> scene " + std::to_string(i) + " init done");
    texts.insert(texts.end(), {"m1i> +++++READY TO GO +++++", "m1i> ", "m1i> "});
    for (uint32_t i = 0; i < kSceneCount; ++i)
        texts.insert(texts.end(), kScenes[i].labels.codes,
                     kScenes[i].labels.codes + kScenes[i].labels.count);
    return texts;
}

uint32_t sceneNamed(const char* name) {
    for (uint32_t i = 0; i < kSceneCount; ++i)
        if (name && std::strcmp(name, kScenes[i].name) == 0) return i;
    return kSceneCount;
}

std::string sceneNames(const char* separator, const char* last) {
    std::string text;
    for (uint32_t i = 0; i < kSceneCount; ++i) {
        // Only the join before the final name uses last: separator ", " and last " or " give
        // "title, tunnel, pond or credits".
        if (i > 0) text += last && i + 1 == kSceneCount ? last : separator;
        text += kScenes[i].name;
    }
    return text;
}

std::string sceneKeysText() {
    std::string text;
    const auto add = [&text](const char* key, const char* shows) {
        text += (text.empty() ? "" : ", ") + std::string(key) + " " + shows;
    };
    for (uint32_t i = 0; i < kSceneCount; ++i) {
        add(kScenes[i].keyName, kScenes[i].shows);
        // A late key is listed right after its scene's own key, so F3 follows F2.
        for (const LateEntryKey& late : kLateEntryKeys)
            if (late.scene == i) add(late.keyName, late.shows);
    }
    return text;
}

std::string musicFollowersText() {
    std::vector<const char*> shows;
    for (uint32_t i = 0; i < kSceneCount; ++i)
        if (kScenes[i].followsMusic) shows.push_back(kScenes[i].shows);
    std::string text;
    for (size_t i = 0; i < shows.size(); ++i)
        text += (i == 0 ? "" : i + 1 == shows.size() ? " and " : ", ") + std::string(shows[i]);
    return text;
}

std::string secondsText(double seconds) {
    char text[32];
    // %g drops trailing zeros: 32.0 prints "32", 99.5 prints "99.5".
    snprintf(text, sizeof text, "%g", seconds);
    return text;
}

std::string sceneTimeRanges() {
    std::string text;
    for (uint32_t i = 0; i < kSceneCount; ++i)
        text += (i ? ", " : "") + std::string(kScenes[i].name) + " " +
                secondsText(sceneStartSeconds(i)) + "-" + secondsText(sceneStartSeconds(i + 1)) +
                " s";
    return text;
}

}  // namespace rt
