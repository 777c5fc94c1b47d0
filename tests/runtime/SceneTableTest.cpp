// The scene table: the timeline it makes, the names the options take, and the texts derived
// from it.
#include <gtest/gtest.h>

#include <set>
#include <string>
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
    // The timeline the demo has always had.
    EXPECT_EQ(rt::sceneTimeRanges(),
              "title 0-32 s, tunnel 32-99.5 s, pond 99.5-204.5 s, credits 204.5-254.5 s");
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
    EXPECT_EQ(rt::sceneNames("|"), "title|tunnel|pond|credits");
    EXPECT_EQ(rt::sceneNames(", ", " or "), "title, tunnel, pond or credits");
}

TEST(SceneTable, LabelTableKeepsEveryLabelWhereTheScenesDrawIt) {
    const std::vector<std::string> texts = rt::labelTexts();
    ASSERT_EQ(static_cast<int>(texts.size()), rt::kLabelCount);
    // The numbers the title and the credits have always drawn.
    EXPECT_EQ(rt::kLabelCount, 45);
    EXPECT_EQ(texts[0], "s1Nimbrel");
    EXPECT_EQ(texts[1], "m1i> random table init done");
    EXPECT_EQ(texts[2], "m1i> audio init done");
    for (uint32_t i = 0; i < rt::kSceneCount; ++i)
        EXPECT_EQ(texts[3 + i], "m1i> scene " + std::to_string(i) + " init done");
    EXPECT_EQ(rt::kReadyLabel, 7);
    EXPECT_EQ(texts[rt::kReadyLabel], "m1i> +++++READY TO GO +++++");
    EXPECT_EQ(rt::firstOwnLabel(core::kTitleScene), 10);
    EXPECT_EQ(texts[10], "s2 ");  // the box's blank
    EXPECT_EQ(texts[11], "s2Nimbrel");
    EXPECT_EQ(rt::firstOwnLabel(core::kCreditsScene), 20);
    EXPECT_EQ(texts[20], "s1PROGRAMMING LANGUAGE");
    EXPECT_EQ(texts[44], "s1 ");
    // Each scene's own labels follow the one before's, in its row's order.
    for (uint32_t i = 0; i < rt::kSceneCount; ++i) {
        const rt::SceneLabels& own = rt::kScenes[i].labels;
        EXPECT_EQ(rt::firstOwnLabel(i + 1), rt::firstOwnLabel(i) + own.count);
        for (int k = 0; k < own.count; ++k)
            EXPECT_EQ(texts[rt::firstOwnLabel(i) + k], own.codes[k]) << rt::kScenes[i].name << k;
    }
}
