// The scrambled form's promises hold for every offset K the game may be built with.
#include "model/scrambled.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using model::detail::addEncoded;
using model::detail::decodeValue;
using model::detail::encodeValue;
using model::detail::scaleEncoded;

class ScrambledForEveryOffset : public ::testing::TestWithParam<double> {};

TEST_P(ScrambledForEveryOffset, ZeroIsScrambledYetDecodesToZero) {
    const double k = GetParam();
    const double zero = encodeValue(0, k);
    EXPECT_NE(zero, 0.0);
    EXPECT_GE(zero, k);  // every scrambled number is K plus a square root, never the plain 0
    EXPECT_EQ(decodeValue(zero, k), 0.0);
}

TEST_P(ScrambledForEveryOffset, DocumentedResults) {
    const double k = GetParam();
    EXPECT_EQ(decodeValue(encodeValue(2.718, k), k), 2.72);
    EXPECT_EQ(decodeValue(addEncoded(encodeValue(1, k), 0.004, k), k), 1.0)
        << "0.004 is below half a hundredth";
    EXPECT_EQ(decodeValue(scaleEncoded(encodeValue(2.35, k), 20, k), k), 47.0);
    EXPECT_EQ(decodeValue(encodeValue(-1, k), k), -1.0);
}

TEST_P(ScrambledForEveryOffset, RunningTotalRoundsAfterEveryAddition) {
    const double k = GetParam();
    double total = encodeValue(0, k);
    for (int i = 0; i < 7; ++i) total = addEncoded(total, 0.1 / 7, k);
    EXPECT_EQ(decodeValue(total, k), 0.07) << "each seventh of 0.1 counts as 0.01";

    // A tick's income at 47 points per second: 6.71 a tick, 46.97 a second.
    double balance = encodeValue(0, k);
    for (int i = 0; i < 7; ++i) balance = addEncoded(balance, 47.0 / 7, k);
    EXPECT_EQ(decodeValue(balance, k), 46.97);
}

TEST_P(ScrambledForEveryOffset, WholeHundredthsBelowTenToTheThirteenRoundTrip) {
    const double k = GetParam();
    const double edges[] = {0.01, 0.1, 0.99, 1, 12.5, 219.7, 999999.99, 1e9 + 0.01, 9999999999999.99};
    for (double hundredths : edges) {
        const double x = std::round(hundredths * 100) * 0.01;
        EXPECT_EQ(decodeValue(encodeValue(x, k), k), x) << x;
    }
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> exponent(
        0, 15);  // hundredths from 1 to 10^15, spread over magnitudes
    for (int i = 0; i < 20000; ++i) {
        const double n = std::floor(std::pow(10.0, exponent(random)));
        if (n >= 1e15) continue;
        const double x = n * 0.01;
        ASSERT_EQ(decodeValue(encodeValue(x, k), k), x) << "hundredths " << n;
    }
}

TEST_P(ScrambledForEveryOffset, DecodingRoundsToHundredths) {
    const double k = GetParam();
    // Expected as whole numbers of hundredths: a decoded value is that number times 0.01.
    const double cases[][2] = {{0.004, 0}, {0.006, 1}, {123.456, 12346}, {1e12 + 0.123, 1e14 + 12}};
    for (const auto& c : cases) EXPECT_EQ(decodeValue(encodeValue(c[0], k), k), c[1] * 0.01) << c[0];
}

INSTANTIATE_TEST_SUITE_P(Offsets, ScrambledForEveryOffset, ::testing::Values(1000.0, 4711.0, 9999.0));

TEST(Scrambled, GameOffsetIsAWholeNumberInTheThousands) {
    const double k = model::scramblerOffset();
    EXPECT_EQ(k, std::floor(k));
    EXPECT_GE(k, 1000);
    EXPECT_LE(k, 9999);
    EXPECT_EQ(model::decodeValue(model::addEncoded(model::encodeValue(2.35), 0.47)), 2.82);
}

TEST(Scrambled, BelowMinusOffsetIsNotANumber) {
    EXPECT_TRUE(std::isnan(model::decodeValue(model::encodeValue(-model::scramblerOffset() - 1))));
}

}  // namespace
