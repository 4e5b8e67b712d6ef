// Prices by owned level, for each kind's growth.
#include "model/prices.h"

#include <gtest/gtest.h>

#include <cmath>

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

// The correctly rounded powers (worked out exactly): libraries' std::pow misses some by one unit,
// glibc's 3^34 among them, and a price of the same level must be the same on every build.
TEST(GrowthPower, IsCorrectlyRoundedForWholeLevels) {
    const struct {
        double growth, level, power;
    } cases[] = {
        {1.3, 45, 0x1.05ed688a0f4dcp+17},
        {3, 34, 0x1.d9fe779881944p+53},
        {1.3, 80, 0x1.3708c7ac348cep+30},
        {3, 40, 0x1.517168a4523fdp+63},
        {2, 60, 0x1p+60},
        {1.3, 17, 0x1.5a04424ec5a03p+6},
        {3, 50, 0x1.300aa7e1b65fap+79},
        {1.3, 0, 1},
        {1.3, 1, 1.3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::growthPower(c.growth, c.level), c.power) << c.growth << "^" << c.level;
    EXPECT_EQ(model::growthPower(3, 1e5), HUGE_VAL);  // past the largest double, as std::pow says
    EXPECT_DOUBLE_EQ(model::growthPower(2, 0.5), std::sqrt(2.0));  // not a whole level: std::pow
}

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
