// Points per second: bonuses, the three passes, the rounding of the running total, the factor 20.
#include "model/points_per_second.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "model/game_data.h"
#include "model/labels.h"
#include "model/scrambled.h"

namespace {

using model::gameData::Catalogue;
using model::gameData::Structure;
using model::gameData::StructureKind;

// Builds holdings from name and level pairs, runs them through computePPS on the game's catalogue
// or a small one made for the test, and compares the decoded total or its label. The income is
// summed in units of a twentieth of the result: the sum is rounded to hundredths after each
// building, and the factor 20 comes on top. Expected values therefore include that rounding, and
// exact comparisons write them as a whole number of hundredths times 0.01, the form decoding
// returns.
model::Buildings holdings(std::initializer_list<std::pair<const char*, double>> levels) {
    model::Buildings buildings;
    for (const auto& [name, level] : levels) model::setStructureLevel(buildings, name, level);
    return buildings;
}

double pps(const model::Buildings& buildings, const Catalogue& catalogue = model::gameData::structures()) {
    return model::decodeValue(model::computePPS(buildings, catalogue));
}

// The strength counts once per owned level: 0.1 at level 2 multiplies the total by 1.2.
Structure clickBase(const char* name, double strength) {
    Structure entry;
    entry.name = name;
    entry.type = StructureKind::clickBase;
    entry.base = 10;
    entry.strength = strength;
    return entry;
}

// The first three characters, then two click upgrades after them in catalogue order.
Catalogue workedExampleCatalogue() {
    // This is a copy, so entries can be added without touching the catalogue the other tests read.
    Catalogue catalogue(model::gameData::structures().begin(), model::gameData::structures().begin() + 3);
    catalogue.push_back(clickBase("Focus", 0.1));
    catalogue.push_back(clickBase("Fury", 0.5));
    return catalogue;
}

TEST(ComputePPS, WorkedExample) {
    const Catalogue catalogue = workedExampleCatalogue();
    // Student gives 3 * 0.1 = 0.3, raised by the bonuses to about 0.312 and rounded to 0.31; Chef
    // and Teacher add 1.02 each. The sum 2.35 times 20 is 47.
    const auto base = holdings({{"Student", 3}, {"Chef", 2}, {"Teacher", 1}});
    EXPECT_EQ(model::ppsLabelText(model::computePPS(base, catalogue)), "47 PPS");

    auto withFocus = base;
    model::setStructureLevel(withFocus, "Focus", 2);
    EXPECT_EQ(model::ppsLabelText(model::computePPS(withFocus, catalogue)), "56.4 PPS");

    auto withBoth = withFocus;
    model::setStructureLevel(withBoth, "Fury", 1);
    // The click upgrades compound instead of adding up: 47 * 1.2 = 56.4, then 56.4 * 1.5 = 84.6.
    // Added together they would give 47 * 1.7 = 79.9.
    EXPECT_EQ(model::ppsLabelText(model::computePPS(withBoth, catalogue)), "84.6 PPS");
    EXPECT_EQ(pps(withBoth, catalogue), 8460 * 0.01) << "held as the scrambled form of a rounded value";

    EXPECT_EQ(pps(base), 47) << "the same holdings on the game's own catalogue";
}

TEST(ComputePPS, SimpleHoldings) {
    struct Case {
        const char* what;
        model::Buildings buildings;
        double pps;
    };
    // In the row with both Teacher and Student, five Students make 0.5, two Teachers raise that by
    // four per cent to 0.52, and their own 2 brings the sum to 2.52, so 50.4 after the factor 20.
    const Case cases[] = {
        {"nothing owned", {}, 0},
        {"one Student", holdings({{"Student", 1}}), 2},
        {"Teacher's bonus for a Student not owned has no effect", holdings({{"Teacher", 2}}), 40},
        {"... and counts at once when Students are bought", holdings({{"Teacher", 2}, {"Student", 5}}), 50.4},
        {"Chef's bonus for all counts for Chef itself", holdings({{"Chef", 10}}), 110},
        {"names outside the catalogue are kept but never read", holdings({{"Ghost", 40}}), 0},
        {"an upgrade alone earns nothing", holdings({{"Sharp Kunai", 3}, {"Star", 2}}), 0},
        {"an upgrade raises its building", holdings({{"Student", 10}, {"Sharp Kunai", 2}}), 24},
        {"a click upgrade multiplies the total", holdings({{"Student", 10}, {"Star", 2}}), 22},
    };
    // The expected number passes through the same rounding, so that both sides are the same double
    // and an exact comparison holds.
    for (const Case& c : cases) EXPECT_EQ(pps(c.buildings), model::roundToHundredth(c.pps)) << c.what;
}

TEST(ComputePPS, RunningTotalIsRoundedAfterEachBuilding) {
    // Three entries earning 0.004 each are each lost to rounding; the same 0.012 from one entry is not.
    Catalogue split;
    for (const char* name : {"A", "B", "C"}) {
        Structure entry;
        entry.name = name;
        entry.type = StructureKind::building;
        entry.effect = 0.004;
        entry.base = 1;
        split.push_back(entry);
    }
    EXPECT_EQ(pps(holdings({{"A", 1}, {"B", 1}, {"C", 1}}), split), 0) << "each 0.004 is lost on its own";
    EXPECT_EQ(pps(holdings({{"A", 3}}), split), 0.2) << "0.012 in one addition survives as 0.01";
}

TEST(ComputePPS, SecondEffectOfAnotherKindChangesNothing) {
    Catalogue catalogue(model::gameData::structures().begin(), model::gameData::structures().begin() + 3);
    // Only the kind is altered, which takes away Chef's bonus for all: ten Chefs then earn 10 *
    // 0.5 * 20 = 100 instead of 110.
    catalogue[1].secondEffect->kind = "clickBase";  // Chef
    EXPECT_EQ(pps(holdings({{"Chef", 10}}), catalogue), 100);
    EXPECT_EQ(pps(holdings({{"Chef", 10}})), 110) << "with its real secondEffect";
}

TEST(ComputePPS, AllBonusReachesEntriesOfEveryKind) {
    // Golden Shuriken improves the Grand Masters, and its two per cent for all reaches the Students too.
    EXPECT_EQ(pps(holdings({{"Student", 10}, {"Golden Shuriken", 1}})), 2040 * 0.01);
}

}  // namespace
