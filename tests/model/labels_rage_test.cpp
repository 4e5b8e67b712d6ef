// Label texts, the balance label's fit, the rage table and tap values.
#include <gtest/gtest.h>

#include "model/labels.h"
#include "model/number_format.h"
#include "model/rage.h"
#include "model/scrambled.h"

namespace {

// Pins down what the player sees and earns per tap: scrambled numbers turned into label text, the
// scale that keeps the balance on screen, the level a streak reaches and the worth of a tap.
// Inputs are encoded first because the label functions take the scrambled form. The tap table
// draws one multiplier from the rage table, so a change there shows up in both tests.
TEST(Labels, Texts) {
    EXPECT_EQ(model::ppsLabelText(model::encodeValue(0)), "0 PPS");
    EXPECT_EQ(model::ppsLabelText(model::encodeValue(56.4)), "56.4 PPS");
    EXPECT_EQ(model::balanceLabelText(model::encodeValue(0)), "0.00");
    EXPECT_EQ(model::balanceLabelText(model::encodeValue(12.5)), "12.50");
    EXPECT_EQ(model::balanceLabelText(model::addEncoded(model::encodeValue(12.5), 0.004)), "12.50");
}

TEST(FittedLabelScale, ShrinksToFitAndNeverGrows) {
    const double visibleWidth = 320;
    struct Step {
        double textWidth;
        double expectedScale;
    };
    const Step steps[] = {
        {280, 1},            // 300 fits
        {300, 1},            // exactly 320 is not greater
        {380, 0.8},          // 400 at scale 1 overflows: 320 / 400
        {360, 0.8},          // 380 * 0.8 = 304 fits at the smaller scale
        {100, 0.8},          // a short balance later keeps the smaller scale
        {620, 320.0 / 640},  // longer again: shrinks further
    };
    double scale = 1;
    // Each result is fed into the next step, so the order of the rows matters. The fit is judged
    // on the text width plus 20: 620 gives 640, which at 0.8 is still 512 wide, so the scale drops
    // to 320 / 640 = 0.5.
    for (const Step& s : steps) {
        scale = model::fittedLabelScale(s.textWidth, scale, visibleWidth);
        EXPECT_DOUBLE_EQ(scale, s.expectedScale) << "text width " << s.textWidth;
    }
}

TEST(RageLevels, TableHoldsScrambledMultipliers) {
    const double plain[] = {1.1, 1.2, 1.3, 1.4, 1.5};  // decoded, each is a whole number of hundredths
    const int req[] = {10, 50, 500, 1000, 2000};
    for (int i = 0; i < model::rageLevelCount; ++i) {
        const model::RageLevel& level = model::rageLevels()[i];
        EXPECT_EQ(level.level, i + 1);
        EXPECT_EQ(level.req, req[i]);
        EXPECT_NE(level.multiplier.stored(), plain[i]);
        EXPECT_EQ(model::decodeValue(level.multiplier), model::roundToHundredth(plain[i]));
    }
    const model::StarColor red = model::rageLevels()[4].starColor;
    EXPECT_EQ(red.r, 1);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
}

TEST(RageLevels, HighestLevelBelowTheStreak) {
    // The streak must exceed a level's req, not just equal it: 10 reaches nothing, 11 reaches
    // level 1. Reaching nothing is a null pointer, which the check below reads as 0.
    const std::pair<int, int> cases[] = {{0, 0},  {10, 0},   {11, 1},   {50, 1},
                                         {51, 2}, {1999, 4}, {2000, 4}, {2001, 5}};
    for (const auto& [streak, level] : cases) {
        const model::RageLevel* reached = model::highestRageLevel(streak);
        EXPECT_EQ(reached ? reached->level : 0, level) << "streak " << streak;
    }
}

TEST(TapValue, Table) {
    const double rage2 = model::decodeValue(model::rageLevels()[1].multiplier);
    struct Case {
        double pps;
        double multiplier;
        const char* text;
    };
    // The rows follow (2 + pps / 5) * multiplier, rounded to hundredths. For 47 at the second rage
    // level that is (2 + 9.4) * 1.2 = 13.68; for 0.04 it is 2.008, which shows as 2.
    const Case cases[] = {
        {0, 1, "2"}, {2, 1, "2.4"}, {47, rage2, "13.68"}, {56.4, 1.5, "19.92"}, {0.04, 1, "2"}};
    for (const Case& c : cases) {
        EXPECT_EQ(model::formatGeneral(model::tapValue(c.pps, c.multiplier)), c.text)
            << c.pps << " x " << c.multiplier;
    }
}

}  // namespace
