// The one rounding rule: to the nearest, an exact half towards +infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/scrambled.h"

namespace {

struct Case {
    double in;
    double out;
};

TEST(RoundToWhole, HalvesGoUpAndNothingElseDoes) {
    const Case cases[] = {
        {0.49999999999999994, 0},  // floor(x + 0.5) gets this one wrong: the sum rounds to 1
        {0.5, 1},
        {2.5, 3},
        {-2.5, -2},
        {-0.5, 0},
        {-0.50000000000000011, -1},
        {1.4999999999999998, 1},
        {4503599627370497.0, 4503599627370497.0},  // odd, above 2^52: x + 0.5 would round to the next even
        {-4503599627370497.0, -4503599627370497.0},
        {1e300, 1e300},
    };
    for (const Case& c : cases) EXPECT_EQ(model::roundToWhole(c.in), c.out) << c.in;
}

TEST(RoundToHundredth, RoundsTheDoubleAsItActuallyIs) {
    const Case cases[] = {
        {0.005, 0.01},                     // 0.005 is a hair above; times 100 it is exactly 0.5
        {1.005, 1.0},                      // 1.005 is a hair below; times 100 it is 100.49999999999999
        {2.675, 2.68},                     // times 100 rounds to exactly 267.5
        {-0.005, 0.0},   {-0.125, -0.12},  // an exact negative half goes up, towards zero
        {-1.235, -1.24},                   // times 100 it is -123.50000000000001, just past the half
        {2.718, 2.72},   {32.955, 32.96}, {0.004999, 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(model::roundToHundredth(c.in), c.out) << c.in;
}

TEST(RoundToHundredth, ResultIsAWholeNumberTimesAHundredth) {
    // 219.7 comes back as 21970 * 0.01, which is not the double nearest to 219.7.
    EXPECT_EQ(model::roundToHundredth(219.7), 21970 * 0.01);
    EXPECT_NE(model::roundToHundredth(219.7), 219.7);
}

TEST(RoundToWhole, NotANumberAndInfinityPassThrough) {
    EXPECT_TRUE(std::isnan(model::roundToWhole(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(model::roundToWhole(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

}  // namespace
