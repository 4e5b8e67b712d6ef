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

// base * growth^level against the exact product (worked out with whole numbers and fractions of
// the double 1.3): rounded once, never as a rounded power times the base, which misses by a unit
// in the last place (the old 10 * 3^34 gave 166771816996665664).
TEST(RawPrice, IsTheExactProductRoundedOnce) {
    const struct {
        double base, growth, level;
        const char* exact;  // the product before any rounding (the first 30 digits of a long one)
        double rounded;     // the double nearest to it
    } cases[] = {
        {10, 3, 34, "166771816996665690", 0x1.283f0abf50fcbp+57},  // 166771816996665696
        {10, 3, 38, "13508517176729920890", 0x1.76efc99a227fdp+63},
        {500, 3, 30, "102945566047324500", 0x1.6dbc726773c95p+56},
        {1, 3, 34, "16677181699666569", 0x1.d9fe779881944p+53},
        {100, 1.3, 2, "169.000000000000011546319456102", 169},
        {15, 1.3, 3, "32.9550000000000033772984409097", 0x1.07a3d70a3d70bp+5},
        {100, 1.3, 101, "32231356442557.7541412869561237", 0x1.d50728d27bdc1p+44},
        {15, 1.3, 112, "86645640693661.9873856090719862", 0x1.3b370a8a1e77fp+46},
        {26214400, 1.3, 2000, "2.01950315330471864356341311264e+235", 0x1.967f5cac9caa9p+781},
        {64000, 2, 1000, "6.85765508599211085406992031398e+305", 0x1.f4p+1015},
        {15, 1.3, 0, "15", 15},
        {15, 1.3, 2800, "1.64997634588528869429806888573e+320", HUGE_VAL},  // past the largest double
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::rawPrice(c.base, c.growth, c.level), c.rounded)
            << c.base << " * " << c.growth << "^" << c.level << " = " << c.exact;
}

// The price rule rounds that product to the hundredth; where the product was a unit off, so were
// these prices.
TEST(LevelPrice, RoundsTheCorrectlyRoundedProduct) {
    const struct {
        StructureKind kind;
        double base, level, price;
    } cases[] = {
        {StructureKind::clickBase, 10, 34, 166771816996665696},      // not ...664
        {StructureKind::building, 15, 112, 0x1.3b370a8a1e77fp+46},   // 86645640693661.98, not ...62
        {StructureKind::building, 100, 101, 0x1.d50728d27bdc3p+44},  // ...57.76, not ...57.75
        {StructureKind::clickBase, 10, 38, 0x1.76efc99a227fep+63},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::levelPrice(c.kind, c.base, c.level), c.price) << c.base << " at level " << c.level;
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
