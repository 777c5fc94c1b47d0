// The scene table: the timeline it makes, the names the options take, and the texts derived
// from it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/DemoTime.h"
#include "runtime/SceneTable.h"

TEST(SceneTable, ScenesFollowEachOtherWithoutGapOrOverlap) {
    // Each scene begins where the one before ends, and leaving a scene at its limit is the
    // next one's start in demo time.
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) {
        EXPECT_GT(rt::kScenes[i].limitMs, rt::kScenes[i].entryMs) << rt::kScenes[i].name;
        EXPECT_DOUBLE_EQ(rt::demoSeconds(i, rt::kScenes[i].entryMs), rt::sceneStartSeconds(i));
        EXPECT_DOUBLE_EQ(rt::demoSeconds(i, rt::kScenes[i].limitMs), rt::sceneStartSeconds(i + 1));
    }
    EXPECT_DOUBLE_EQ(rt::kDemoSeconds, rt::sceneStartSeconds(rt::kSceneCount));
    // The timeline the demo has always had (a scene added after the credits leaves it as it is).
    EXPECT_EQ(rt::sceneTimeRanges().rfind(
                  "title 0-32 s, tunnel 32-99.5 s, pond 99.5-204.5 s, credits 204.5-254.5 s", 0),
              0u)
        << rt::sceneTimeRanges();
}

TEST(SceneTable, NamesAndKeysAreEachTheirSceneAlone) {
    std::set<std::string> names;
    std::set<int> keys;
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) {
        EXPECT_EQ(rt::sceneNamed(rt::kScenes[i].name), i);
        EXPECT_TRUE(names.insert(rt::kScenes[i].name).second) << rt::kScenes[i].name;
        EXPECT_TRUE(keys.insert(rt::kScenes[i].key).second) << rt::kScenes[i].keyName;
    }
    for (const rt::LateEntryKey& late : rt::kLateEntryKeys) {
        EXPECT_TRUE(keys.insert(late.key).second);
        EXPECT_LT(late.entryMs, rt::kScenes[late.scene].limitMs);
    }
    for (const char* unknown : {"", "Title", "pond ", "credit"})
        EXPECT_EQ(rt::sceneNamed(unknown), rt::kSceneCount) << unknown;
    EXPECT_EQ(rt::sceneNamed(nullptr), rt::kSceneCount);
    EXPECT_EQ(rt::sceneNames("|").rfind("title|tunnel|pond|credits", 0), 0u);
    const std::string listed = rt::sceneNames(", ", " or ");
    EXPECT_EQ(listed.rfind("title, tunnel, pond", 0), 0u) << listed;
    EXPECT_EQ(listed.substr(listed.size() - 4 - std::strlen(rt::kScenes[rt::kSceneCount - 1].name)),
              std::string(" or ") + rt::kScenes[rt::kSceneCount - 1].name);
}

TEST(SceneTable, TheHelpNamesTheScenesWhoseClockFollowsTheirMusic) {
    const std::string followers = rt::musicFollowersText();
    EXPECT_EQ(followers.rfind("the pond and the credits", 0), 0u) << followers;
    for (uint32_t i = 0; i < rt::kSceneCount; ++i)
        EXPECT_EQ(followers.find(rt::kScenes[i].shows) != std::string::npos,
                  rt::kScenes[i].followsMusic)
            << rt::kScenes[i].name;
}

// The check that keeps the scene table and the makers whole at compile time (a static_assert on
// firstSceneWithoutRow), on tables with a row left out or out of place.
TEST(SceneTable, ATableWithoutItsOwnRowForEverySceneIsCaught) {
    struct Row {
        core::SceneId id;
    };
    std::array<Row, rt::kSceneCount> rows{};
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) rows[i].id = static_cast<core::SceneId>(i);
    EXPECT_EQ(rt::firstSceneWithoutRow(rows), rt::kSceneCount);
    EXPECT_EQ(rt::firstSceneWithoutRow(rt::kScenes), rt::kSceneCount);

    std::array<Row, rt::kSceneCount> lastLeftOut{};  // zeros where the last row would be
    for (uint32_t i = 0; i + 1 < rt::kSceneCount; ++i) lastLeftOut[i] = rows[i];
    EXPECT_EQ(rt::firstSceneWithoutRow(lastLeftOut), rt::kSceneCount - 1);

    std::array<Row, rt::kSceneCount> swapped = rows;
    std::swap(swapped[1], swapped[2]);
    EXPECT_EQ(rt::firstSceneWithoutRow(swapped), 1u);
}

TEST(SceneTable, LabelTableKeepsEveryLabelWhereTheScenesDrawIt) {
    const std::vector<std::string> texts = rt::labelTexts();
    ASSERT_EQ(static_cast<int>(texts.size()), rt::kLabelCount);
    // The picture, then the title's progress lines in the loader's order: its start, the audio,
    // each scene, ready; two spare lines; then the scenes' own.
    EXPECT_EQ(texts[0], "s1Nimbrel");
    EXPECT_EQ(texts[rt::kFirstProgressLabel], "m1i> random table init done");
    EXPECT_EQ(texts[rt::kFirstProgressLabel + 1], "m1i> audio init done");
    for (uint32_t i = 0; i < rt::kSceneCount; ++i)
        EXPECT_EQ(texts[rt::kFirstProgressLabel + 2 + i], "m1i> scene " + std::to_string(i) + " init done");
    EXPECT_EQ(texts[rt::kReadyLabel], "m1i> +++++READY TO GO +++++");
    EXPECT_EQ(rt::firstOwnLabel(0), rt::kReadyLabel + 3);
    EXPECT_EQ(texts[rt::firstOwnLabel(core::kTitleScene)], "s2 ");  // the box's blank
    EXPECT_EQ(texts[rt::firstOwnLabel(core::kTitleScene) + 1], "s2Nimbrel");
    EXPECT_EQ(texts[rt::firstOwnLabel(core::kCreditsScene)], "s1PROGRAMMING LANGUAGE");
    // Each scene's own labels follow the one before's, in its row's order.
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) {
        const rt::SceneLabels& own = rt::kScenes[i].labels;
        EXPECT_EQ(rt::firstOwnLabel(i + 1), rt::firstOwnLabel(i) + own.count);
        for (int k = 0; k < own.count; ++k)
            EXPECT_EQ(texts[rt::firstOwnLabel(i) + k], own.codes[k]) << rt::kScenes[i].name << k;
    }
}
