// Title and credits as their updates place them: the title picture waits centred for 2.5 s and
// then climbs; the credit lines roll up in order, each 1500 ms behind the one before.
#include <gtest/gtest.h>

#include "scn/ByeScene.h"
#include "scn/WelcomeScene.h"

TEST(TitlePicture, StaysCentredUntil2500MsThenClimbsTo170) {
    scn::WelcomeScene title(10);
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
