// The cart's parts are shaded by their names: a model that lists them in another order, or
// names them as another exporter does, is coloured the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scn/CartPartLogic.h"

TEST(CartParts, EachNameGetsItsPartsShading) {
    using scn::CartPartKind;
    const struct {
        const char* name;
        CartPartKind kind;
    } cases[] = {
        {"trough", CartPartKind::Trough},        {"Trough_mesh", CartPartKind::Trough},
        {"ore", CartPartKind::Ore},              {"Ore.002", CartPartKind::Ore},
        {"load", CartPartKind::Ore},             {"wheels.front", CartPartKind::Wheels},
        {"Wheelset-2", CartPartKind::Wheels},    {"Cylinder.001", CartPartKind::Wheels},
        {"Cube", CartPartKind::Trough},          {"orange", CartPartKind::Trough},  // a word, not a prefix
        {"", CartPartKind::Trough},
    };
    for (const auto& c : cases) EXPECT_EQ(scn::cartPartNamed(c.name), c.kind) << c.name;
    // Each part takes its own material from the look.
    const scn::TunnelLook look;
    EXPECT_EQ(&scn::cartMaterial(look, CartPartKind::Trough), &look.trough);
    EXPECT_EQ(&scn::cartMaterial(look, CartPartKind::Ore), &look.ore);
    EXPECT_EQ(&scn::cartMaterial(look, CartPartKind::Wheels), &look.wheels);
    // The ore is red-brown and dull, the steel parts dark; the wheels reflect the riveted plates.
    EXPECT_GT(look.ore.base[0], 2.f * look.trough.base[0]);
    EXPECT_LT(look.ore.mix, look.trough.mix);
    EXPECT_EQ(look.wheels.sheen, scn::CartSheen::PointyMetal);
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
        EXPECT_EQ(scn::cartPartNamed(names[order[0]]), scn::CartPartKind::Ore);
        std::vector<scn::CartPartKind> kinds;
        for (size_t i : order) kinds.push_back(scn::cartPartNamed(names[i]));
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), scn::CartPartKind::Wheels), 2);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), scn::CartPartKind::Trough), 1);
    }
    EXPECT_TRUE(scn::cartDrawOrder({}).empty());
}
