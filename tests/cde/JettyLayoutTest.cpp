// Jetty layout: the posts stand exactly where the obstacle map keeps the dancers away.
#include <gtest/gtest.h>

#include "cde/JettyLayout.h"
#include "cde/NimbrelObstacleMap.h"

TEST(JettyLayout, PostPlanksMatchTheObstacleMap) {
    cde::NimbrelObstacleMap map;
    int post = 0;
    for (int k = 0; k < cde::kPlankCount; ++k) {
        if (!cde::plankHasPosts(k)) continue;
        ASSERT_LT(post + 1, map.count());
        const float x = k * cde::kPlankSpacing;
        EXPECT_FLOAT_EQ(map.at(post).centre.x, x) << k;
        EXPECT_FLOAT_EQ(map.at(post).centre.z, 1.1f) << k;
        EXPECT_FLOAT_EQ(map.at(post + 1).centre.x, x) << k;
        EXPECT_FLOAT_EQ(map.at(post + 1).centre.z, -1.1f) << k;
        post += 2;
    }
    EXPECT_EQ(post, map.count());
    EXPECT_EQ(post, 14);
}
