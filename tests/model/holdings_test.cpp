// The owned-levels map and the level bound.
#include "model/holdings.h"

#include <gtest/gtest.h>

#include "model/scrambled.h"

namespace {

// Exercises the map from structure name to scrambled level through its setter, its raiser and its
// two readers, then the rule that decides whether one more level may be bought. A name the map
// lacks reads as not owned and level 0. The bound tests use bare entries, so they depend on
// neither the map nor the game's catalogue.
TEST(Holdings, LevelsAreHeldScrambled) {
    model::Buildings buildings;
    EXPECT_FALSE(model::ownsStructure(buildings, "Ninja"));
    EXPECT_EQ(model::structureLevel(buildings, "Ninja"), 0);

    model::setStructureLevel(buildings, "Ninja", 1);
    EXPECT_TRUE(model::ownsStructure(buildings, "Ninja"));
    EXPECT_NE(buildings.at("Ninja").stored(), 1.0);
    EXPECT_EQ(buildings.at("Ninja"), model::encodeValue(1));

    model::raiseStructureLevel(buildings, "Ninja");
    model::raiseStructureLevel(buildings, "Ninja");
    EXPECT_EQ(model::structureLevel(buildings, "Ninja"), 3);
    EXPECT_FALSE(model::ownsStructure(buildings, "Student")) << "raising one entry adds no other";
}

model::gameData::Structure entryWithBound(std::optional<int> maxLvl) {
    model::gameData::Structure entry;
    entry.name = "Bounded";
    entry.type = model::gameData::StructureKind::clickBase;
    entry.base = 10;
    entry.maxLvl = maxLvl;
    return entry;
}

TEST(CanBuyAnotherLevel, StopsOneBelowMaxLvl) {
    struct Case {
        std::optional<int> maxLvl;
        bool owned;
        double level;
        bool canBuy;
    };
    // With maxLvl 5 an owned level 3 may still rise to 4, and 4 is the end. The first purchase
    // passes under every bound listed, even 0 and -3, and an entry without a bound goes on at
    // level 500.
    const Case cases[] = {
        {5, false, 0, true},  {5, true, 3, true},
        {5, true, 4, false},  {5, true, 9, false},
        {1, false, 0, true},  {1, true, 1, false},
        {0, false, 0, true},  {0, true, 1, false},
        {-3, false, 0, true}, {std::nullopt, true, 500, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model::canBuyAnotherLevel(entryWithBound(c.maxLvl), c.owned, c.level), c.canBuy)
            << "maxLvl " << c.maxLvl.value_or(-99) << " owned " << c.owned << " level " << c.level;
    }
}

TEST(CanBuyAnotherLevel, SettingsAreNeverBought) {
    model::gameData::Structure row;
    row.type = model::gameData::StructureKind::setting;
    EXPECT_FALSE(model::canBuyAnotherLevel(row, false, 0));
}

}  // namespace
