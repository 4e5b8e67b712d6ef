// Prices by owned level, for each kind's growth.
#include "model/prices.h"

#include <gtest/gtest.h>

#include "model/game_data.h"
#include "model/number_format.h"

namespace {

using model::gameData::StructureKind;

struct PriceRow {
    double level;
    const char* student;       // "building", base 15
    const char* chef;          // "building", base 100
    const char* buildingBase;  // base 10
    const char* clickBase;     // base 10
};

const PriceRow priceTable[] = {
    {0, "15", "100", "10", "10"},       {1, "19.5", "130", "20", "30"},       {2, "25.35", "169", "40", "90"},
    {3, "32.96", "219.7", "80", "270"}, {4, "42.84", "285.61", "160", "810"},
};

TEST(LevelPrice, GrowsByKind) {
    for (const PriceRow& row : priceTable) {
        EXPECT_EQ(model::formatGeneral(model::levelPrice(StructureKind::building, 15, row.level)),
                  row.student);
        EXPECT_EQ(model::formatGeneral(model::levelPrice(StructureKind::building, 100, row.level)), row.chef);
        EXPECT_EQ(model::formatGeneral(model::levelPrice(StructureKind::buildingBase, 10, row.level)),
                  row.buildingBase);
        EXPECT_EQ(model::formatGeneral(model::levelPrice(StructureKind::clickBase, 10, row.level)),
                  row.clickBase);
    }
    EXPECT_EQ(model::levelPrice(StructureKind::setting, 10, 3), 0);
}

TEST(StructurePrice, UsesTheOwnedLevelOfTheEntry) {
    const int student = *model::gameData::positionOf("Student");
    const int chef = *model::gameData::positionOf("Chef");
    model::Buildings buildings;
    for (const PriceRow& row : priceTable) {
        if (row.level > 0) {
            model::setStructureLevel(buildings, "Student", row.level);
            model::setStructureLevel(buildings, "Chef", row.level);
        }
        EXPECT_EQ(model::formatGeneral(model::structurePrice(buildings, student)), row.student);
        EXPECT_EQ(model::formatGeneral(model::structurePrice(buildings, chef)), row.chef);
    }
    // Chef at level 3 is a whole number of hundredths times 0.01, which prints as 219.7.
    model::setStructureLevel(buildings, "Chef", 3);
    EXPECT_EQ(model::structurePrice(buildings, chef), 21970 * 0.01);
}

TEST(StructurePrice, FirstLevelCostsTheBaseAndSettingsCostNothing) {
    const model::Buildings none;
    for (int i = 1; i <= model::gameData::structureCount(); ++i) {
        const auto& entry = model::gameData::structureAt(i);
        EXPECT_EQ(model::structurePrice(none, i), entry.purchasable() ? entry.base : 0) << entry.name;
    }
}

}  // namespace
