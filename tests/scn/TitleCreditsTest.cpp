// Title and credits as their updates place them: the title picture waits centred for 2.5 s and
// then climbs, and its progress lines follow the loader it was made with; the credit lines roll
// up in order, each 1500 ms behind the one before.
#include <gtest/gtest.h>

#include <string>

#include "core/LoaderProgress.h"
#include "scn/ByeScene.h"
#include "scn/WelcomeScene.h"

TEST(TitlePicture, StaysCentredUntil2500MsThenClimbsTo170) {
    core::LoaderProgress loader;
    scn::WelcomeScene title(scn::TitleConfig(), 10, loader);
    double previous = 0.0;
    float lastY = 0.f;
    for (double t = 0.0; t <= 30000.0; t += 250.0) {
        title.update(previous, t);
        previous = t;
        const cgy::Point& p = title.titleOffset();
        EXPECT_EQ(p.x, 0.f) << t;
        if (t <= 2500.0) {
            EXPECT_EQ(p.y, 0.f) << t;  // centred
        } else if (t >= 3000.0 && t <= 17000.0) {
            EXPECT_LT(p.y, lastY) << t;  // climbing (y grows downwards)
        }
        lastY = p.y;
    }
    EXPECT_NEAR(lastY, -170.f, 0.5f);  // at the top, and it stays there
}

// Each progress line shows from the update after the loader got that far: the loader started,
// its audio opened, then each scene loaded in turn.
TEST(TitleProgress, LinesFollowTheLoaderItWasMadeWith) {
    core::LoaderProgress loader;
    scn::WelcomeScene title(scn::TitleConfig(), 10, loader);
    const auto shown = [&] {
        std::string rows;
        for (int row = 0; row < scn::kProgressRows; ++row) rows += title.progressShown(row) ? '1' : '0';
        return rows;
    };
    const std::string none(scn::kProgressRows, '0');
    title.update(0.0, 16.0);
    EXPECT_EQ(shown(), none);
    loader.started = true;
    EXPECT_EQ(shown(), none);  // read at the update, not at the draw
    title.update(16.0, 32.0);
    EXPECT_EQ(shown(), "1" + none.substr(1));
    loader.audioDone = true;
    std::string expected = "11" + none.substr(2);
    for (uint32_t scene = 0; scene < core::kSceneCount; ++scene) {
        title.update(32.0, 48.0);
        EXPECT_EQ(shown(), expected) << scene;
        loader.sceneLoaded[scene] = true;
        expected[2 + scene] = '1';
    }
    title.update(48.0, 64.0);
    EXPECT_EQ(shown(), std::string(scn::kProgressRows, '1'));
}

TEST(CreditLines, RollUpInOrderEach1500MsBehindTheOneBefore) {
    scn::ByeScene credits(scn::CreditsConfig(), 20, 25);
    // Where line k is at time t is where line k - 1 was 1500 ms earlier.
    for (double t = 1500.0; t <= 50000.0; t += 700.0) {
        credits.update(t - 1500.0, t - 1500.0);
        cgy::Point before[25];
        for (int k = 0; k < 25; ++k) before[k] = credits.lineOffset(k);
        credits.update(t, t);
        for (int k = 1; k < 25; ++k) {
            EXPECT_FLOAT_EQ(credits.lineOffset(k).y, before[k - 1].y) << "line " << k << " at " << t;
            EXPECT_EQ(credits.lineOffset(k).x, 0.f);
        }
    }
    // In order on screen: each line stands below the one before it (or both wait off screen).
    credits.update(20000.0, 20000.0);
    for (int k = 1; k < 25; ++k) EXPECT_GE(credits.lineOffset(k).y, credits.lineOffset(k - 1).y) << k;
    EXPECT_LT(credits.lineOffset(0).y, credits.lineOffset(24).y);
}
