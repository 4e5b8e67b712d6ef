/*
 * Does the scrambled arithmetic on bare doubles in detail, with the offset as a parameter; the
 * outer functions unwrap the stored number, supply the build's offset and wrap the result. Sums
 * and products are taken on the decoded, rounded value.
 */
#include "model/scrambled.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "config/build_settings.h"

namespace model {

double roundToWhole(double x) {
    // Not floor(x + 0.5): that sum itself rounds (0.49999999999999994 + 0.5 == 1.0, and odd values
    // above 2^52 gain one). x - floor(x) is exact for every finite double, so the half test is exact.
    const double whole = std::floor(x);
    return (x - whole >= 0.5) ? whole + 1.0 : whole;
}

double roundToHundredth(double x) {
    return roundToWhole(x * 100.0) * 0.01;
}

namespace detail {

double encodeValue(double x, double offset) {
    // With an offset of 100, 21 becomes sqrt(121) + 100 = 111, and decoding gives 11 * 11 - 100 =
    // 21.
    return std::sqrt(x + offset) + offset;
}

double decodeValue(double y, double offset) {
    const double d = y - offset;
    // Rounding also removes the small error left by the square root and the squaring.
    return roundToHundredth(d * d - offset);
}

double addEncoded(double y, double d, double offset) {
    // The new sum is stored unrounded; the next decode rounds it.
    return encodeValue(decodeValue(y, offset) + d, offset);
}

double scaleEncoded(double y, double f, double offset) {
    return encodeValue(decodeValue(y, offset) * f, offset);
}

}  // namespace detail

double scramblerOffset() {
    return config::scramblerOffset;
}
Scrambled encodeValue(double x) {
    return Scrambled::fromStored(detail::encodeValue(x, scramblerOffset()));
}
double decodeValue(Scrambled y) {
    return detail::decodeValue(y.stored(), scramblerOffset());
}
Scrambled addEncoded(Scrambled y, double d) {
    return Scrambled::fromStored(detail::addEncoded(y.stored(), d, scramblerOffset()));
}
Scrambled scaleEncoded(Scrambled y, double f) {
    return Scrambled::fromStored(detail::scaleEncoded(y.stored(), f, scramblerOffset()));
}

std::ostream& operator<<(std::ostream& out, Scrambled value) {
    const auto precision = out.precision(std::numeric_limits<double>::max_digits10);
    out << "scrambled " << value.stored();
    // The stream belongs to the caller, so its precision is put back.
    out.precision(precision);
    return out;
}

}  // namespace model
