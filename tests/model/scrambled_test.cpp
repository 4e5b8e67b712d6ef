// The scrambled form's promises hold for every offset K the game may be built with.
#include "model/scrambled.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>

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

// The typed conversions are the rules on doubles with the build's offset, bit for bit, and a stored
// number comes back from the type exactly as it went in.
TEST(Scrambled, TheTypeKeepsEveryBitOfTheRules) {
    const double k = model::scramblerOffset();
    const auto bits = [](double x) {
        std::uint64_t b = 0;
        std::memcpy(&b, &x, sizeof b);
        return b;
    };
    const double plain[] = {0, -0.0, 0.005, 2.35, 2.718, 123456.78, 1e13, 99999999999999.99, -1};
    for (const double x : plain) {
        SCOPED_TRACE(x);
        const model::Scrambled y = model::encodeValue(x);
        EXPECT_EQ(bits(y.stored()), bits(encodeValue(x, k)));
        EXPECT_EQ(bits(model::decodeValue(y)), bits(decodeValue(y.stored(), k)));
        EXPECT_EQ(bits(model::addEncoded(y, 0.47).stored()), bits(addEncoded(y.stored(), 0.47, k)));
        EXPECT_EQ(bits(model::addEncoded(y, -x).stored()), bits(addEncoded(y.stored(), -x, k)));
        EXPECT_EQ(bits(model::scaleEncoded(y, 1.3).stored()), bits(scaleEncoded(y.stored(), 1.3, k)));
    }
    // Stored numbers of any form, even ones the game never makes (0, below K, -0).
    for (const double stored : {4779.636724863589, 0.0, -0.0, 5.0, 46000.0, 1e300}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(bits(model::Scrambled::fromStored(stored).stored()), bits(stored));
    }
    EXPECT_NE(model::encodeValue(0), model::Scrambled::fromStored(0));
    EXPECT_EQ(model::encodeValue(2.35), model::Scrambled::fromStored(encodeValue(2.35, k)));
}

TEST(Scrambled, PrintsEveryDigitOfTheStoredNumber) {
    std::ostringstream out;
    out.precision(3);
    out << model::Scrambled::fromStored(4779.636724863589) << " " << 1.23456;
    EXPECT_EQ(out.str(), "scrambled 4779.6367248635888 1.23");  // and the stream's own precision back
}

TEST(Scrambled, BelowMinusOffsetIsNotANumber) {
    EXPECT_TRUE(std::isnan(model::decodeValue(model::encodeValue(-model::scramblerOffset() - 1))));
}

}  // namespace
