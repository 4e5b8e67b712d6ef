#include "model/scrambled.h"

#include <cmath>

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
    return std::sqrt(x + offset) + offset;
}

double decodeValue(double y, double offset) {
    const double d = y - offset;
    return roundToHundredth(d * d - offset);
}

double addEncoded(double y, double d, double offset) {
    return encodeValue(decodeValue(y, offset) + d, offset);
}

double scaleEncoded(double y, double f, double offset) {
    return encodeValue(decodeValue(y, offset) * f, offset);
}

}  // namespace detail

double scramblerOffset() {
    return config::scramblerOffset;
}
double encodeValue(double x) {
    return detail::encodeValue(x, scramblerOffset());
}
double decodeValue(double y) {
    return detail::decodeValue(y, scramblerOffset());
}
double addEncoded(double y, double d) {
    return detail::addEncoded(y, d, scramblerOffset());
}
double scaleEncoded(double y, double f) {
    return detail::scaleEncoded(y, f, scramblerOffset());
}

}  // namespace model
