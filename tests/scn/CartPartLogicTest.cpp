// The cart's parts are shaded by their names: a model that lists them in another order, or
// names them as another exporter does, is coloured the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scn/CartPartLogic.h"

TEST(CartParts, EachNameGetsItsPartsShading) {
    const struct {
        const char* name;
        const char* kind;
        float mix;
        scn::CartSheen sheen;
    } cases[] = {
        {"trough", "trough", 0.4f, scn::CartSheen::Metal},
        {"Trough_mesh", "trough", 0.4f, scn::CartSheen::Metal},
        {"ore", "ore", 0.12f, scn::CartSheen::Metal},
        {"Ore.002", "ore", 0.12f, scn::CartSheen::Metal},
        {"load", "ore", 0.12f, scn::CartSheen::Metal},
        {"wheels.front", "wheels", 0.1f, scn::CartSheen::PointyMetal},
        {"Wheelset-2", "wheels", 0.1f, scn::CartSheen::PointyMetal},
        {"Cylinder.001", "wheels", 0.1f, scn::CartSheen::PointyMetal},
        {"Cube", "trough", 0.4f, scn::CartSheen::Metal},
        {"orange", "trough", 0.4f, scn::CartSheen::Metal},  // a word, not a prefix
        {"", "trough", 0.4f, scn::CartSheen::Metal},
    };
    for (const auto& c : cases) {
        const scn::CartPart& part = scn::cartPartNamed(c.name);
        EXPECT_STREQ(part.kind, c.kind) << c.name;
        EXPECT_FLOAT_EQ(part.mix, c.mix) << c.name;
        EXPECT_EQ(part.sheen, c.sheen) << c.name;
    }
    // The ore is red-brown, the steel parts dark.
    EXPECT_GT(scn::cartPartNamed("ore").base[0], 2.f * scn::cartPartNamed("trough").base[0]);
}

TEST(CartParts, AnyModelOrderDrawsTheOreFirstAndShadesByName) {
    const std::vector<std::vector<std::string>> models = {
        {"trough", "ore", "wheels.front", "wheels.back"},  // data/models/lore.dae
        {"wheels.back", "ore", "wheels.front", "trough"},
        {"wheels.front", "trough", "wheels.back", "ore"},
    };
    for (const auto& names : models) {
        const std::vector<size_t> order = scn::cartDrawOrder(names);
        ASSERT_EQ(order.size(), names.size());
        EXPECT_STREQ(scn::cartPartNamed(names[order[0]]).kind, "ore");
        std::vector<std::string> kinds;
        for (size_t i : order) kinds.push_back(scn::cartPartNamed(names[i]).kind);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "wheels"), 2);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "trough"), 1);
    }
    EXPECT_TRUE(scn::cartDrawOrder({}).empty());
}
