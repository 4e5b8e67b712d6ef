// Prints the model's number rules over a wide table of inputs: prices, points per second,
// scrambled numbers and number forms, each double as its exact bits beside its text. The
// native and the WebAssembly builds must print the same lines.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/game_data.h"
#include "model/holdings.h"
#include "model/number_format.h"
#include "model/points_per_second.h"
#include "model/prices.h"
#include "model/scrambled.h"

namespace {

// One state feeds the whole run, so adding, dropping or reordering a call changes all values after
// it. The unsigned arithmetic below wraps at 2^64 by definition, giving the same sequence in each
// build.
std::uint64_t state = 0x9E3779B97F4A7C15ull;
double nextValue() {  // a fixed sequence of doubles spread over many magnitudes
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The shift keeps the top 53 bits and the divisor is 2^53, so unit is exact, with no rounding,
    // and lies in [0, 1).
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    // Ranges from -8 to 21: a remainder of 0 leads to eight divisions by ten, 29 to 21
    // multiplications.
    const int exponent = static_cast<int>((state >> 3) % 30) - 8;
    double x = unit;
    for (int i = 0; i < exponent; ++i) x *= 10;
    for (int i = 0; i > exponent; --i) x /= 10;
    return x;
}

unsigned long long bits(double x) {
    unsigned long long b = 0;
    // Copying the bytes tells apart values that compare equal: 0 prints as sixteen zeros, -0.0 as
    // 8000000000000000.
    std::memcpy(&b, &x, sizeof b);
    return b;
}

void line(const char* what, double in, double out) {
    std::printf("%s %016llx %016llx %s %s\n", what, bits(in), bits(out), model::formatGeneral(out).c_str(),
                model::formatBalance(out).c_str());
}

}  // namespace

int main() {
    using model::gameData::StructureKind;
    for (const auto& s : model::gameData::structures())
        for (int level = 0; level <= 80; ++level)
            line(s.name.c_str(), level, model::levelPrice(s.type, s.base, level));

    model::Buildings holdings;
    for (int round = 1; round <= 12; ++round)
        for (const auto& s : model::gameData::structures()) {
            // holdings is not reset between rounds, so each printed line depends on all the raises
            // before it, and the order of the table matters.
            model::raiseStructureLevel(holdings, s.name);
            line("pps", round, model::decodeValue(model::computePPS(holdings)));
        }

    for (int i = 0; i < 4000; ++i) {
        const double x = model::roundToHundredth(nextValue());
        const model::Scrambled y = model::encodeValue(x);
        line("encode", x, y.stored());
        line("decode", y.stored(), model::decodeValue(y));
        // Draws a second number, so one turn of this loop uses two steps of the sequence.
        line("add", x, model::decodeValue(model::addEncoded(y, nextValue())));
        line("scale", x, model::decodeValue(model::scaleEncoded(y, 1.3)));
    }
    // 0.5, 1.5, 2.5 and 0.125 are exact binary ties, while 0.005 and 0.015 are only near theirs;
    // 5e-324 is the smallest positive double.
    const double edges[] = {0,
                            -0.0,
                            0.5,
                            1.5,
                            2.5,
                            0.125,
                            0.005,
                            0.015,
                            1e-5,
                            1e14,
                            1e21,
                            99999999999999.0,
                            123456789012345.0,
                            0.1 + 0.2,
                            219.70000000000002,
                            1e300,
                            5e-324};
    for (double x : edges) {
        line("form", x, x);
        line("round", x, model::roundToHundredth(x));
    }
    for (int i = 0; i < 4000; ++i) {
        const double x = nextValue();
        line("form", x, x);
    }
    return 0;
}
