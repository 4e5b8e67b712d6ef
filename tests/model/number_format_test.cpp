// Number forms: the general form ("%.14g") and the balance form ("%.2f").
#include "model/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

namespace {

// Compares both number forms with expected text, first from tables of edge cases and then against
// snprintf on thousands of random values. The tables share this pair of value and text, while the
// random test builds its expected text at run time.
struct Case {
    double value;
    const char* text;
};

TEST(FormatGeneral, Table) {
    // The general form keeps 14 significant digits: 99999999999999 still prints whole, 1e14 needs
    // a fifteenth and switches to an exponent. At the small end the switch comes between 0.0001
    // and 0.00001.
    const Case cases[] = {
        {0, "0"},
        {47, "47"},
        {2.35, "2.35"},
        {0.3, "0.3"},
        {0.1 + 0.2, "0.3"},
        {219.70000000000002, "219.7"},
        {84.600000000000009, "84.6"},
        {13.68, "13.68"},
        {99999999999999, "99999999999999"},
        {1e14, "1e+14"},
        {123456789012345.0, "1.2345678901234e+14"},
        {0.0001, "0.0001"},
        {0.00009999999999999999, "0.0001"},
        {0.00001, "1e-05"},
        {-2.5, "-2.5"},
        {28800, "28800"},
    };
    for (const Case& c : cases) EXPECT_EQ(model::formatGeneral(c.value), c.text) << c.text;
}

TEST(FormatBalance, Table) {
    // The double written 2.675 lies just below the half and prints as 2.67, while 0.005 lies just
    // above and prints as 0.01.
    const Case cases[] = {
        {0, "0.00"},     {12.5, "12.50"},
        {2.35, "2.35"},  {0.005, "0.01"},
        {2.675, "2.67"}, {1454045604.08, "1454045604.08"},
        {-3.1, "-3.10"}, {1e15, "1000000000000000.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(model::formatBalance(c.value), c.text) << c.text;
}

TEST(NumberForms, AgreeWithPrintfOverManyValues) {
    std::mt19937_64 random(7);
    // Powers from 10^-8 to 10^20 cross both points where the general form changes to an exponent.
    std::uniform_real_distribution<double> exponent(-8, 20);
    // 64 bits on every build: long has 32 in WebAssembly, where 10^11 would not fit.
    std::uniform_int_distribution<std::int64_t> hundredths(0, 100000000000);
    char expected[400];
    for (int i = 0; i < 5000; ++i) {
        const double x = std::pow(10.0, exponent(random));
        std::snprintf(expected, sizeof expected, "%.14g", x);
        ASSERT_EQ(model::formatGeneral(x), expected) << x;
        const double balance = static_cast<double>(hundredths(random)) * 0.01;
        std::snprintf(expected, sizeof expected, "%.2f", balance);
        ASSERT_EQ(model::formatBalance(balance), expected) << balance;
        std::snprintf(expected, sizeof expected, "%.14g", balance);
        ASSERT_EQ(model::formatGeneral(balance), expected) << balance;
    }
}

}  // namespace
