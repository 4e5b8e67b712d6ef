// The simulated player used for tuning runs on the game's rules and finds no long droughts.
#include "model/progression.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/points_per_second.h"
#include "model/scrambled.h"

namespace {

TEST(Progression, FirstPurchaseIsAStudentAfterEightTaps) {
    // Six points a second from three taps of 2; a Student costs 15 and is affordable after the 8th tap.
    const model::CurveResult run = model::simulateProgression({3, 0.01, true});
    ASSERT_FALSE(run.purchases.empty());
    EXPECT_EQ(run.purchases.front().name, "Student");
    EXPECT_EQ(run.purchases.front().price, 15);
    EXPECT_NEAR(model::tickSeconds(run.purchases.front().tick), 8.0 / 3, 1.0 / 7);
}

TEST(Progression, RespectsLevelBoundsAndEndsConsistent) {
    const model::CurveResult run = model::simulateProgression({3, 24, true});
    for (const auto& [name, scrambled] : run.buildings) {
        const auto& entry = model::gameData::structureAt(*model::gameData::positionOf(name));
        if (entry.maxLvl) {
            EXPECT_LE(model::decodeValue(scrambled), *entry.maxLvl - 1) << name;
        }
    }
    EXPECT_GE(model::decodeValue(run.points), 0);
    EXPECT_EQ(run.pointsPerSecond, model::computePPS(run.buildings));
    EXPECT_TRUE(std::is_sorted(run.purchases.begin(), run.purchases.end(),
                               [](const auto& a, const auto& b) { return a.tick < b.tick; }));
}

TEST(Progression, APurchaseEveryFewMinutesThroughTheFirstHours) {
    const double hours = 4;
    const model::CurveResult run = model::simulateProgression({3, hours, true});
    double previous = 0;
    double longest = 0;
    for (const auto& p : run.purchases) {
        longest = std::max(longest, model::tickSeconds(p.tick) - previous);
        previous = model::tickSeconds(p.tick);
    }
    longest = std::max(longest, hours * 3600 - previous);
    EXPECT_LT(longest, 5 * 60) << "the longest wait between two purchases, in seconds";
}

}  // namespace
