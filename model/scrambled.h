// Scrambled numbers: balance-like values are never held in plain form. A scrambled number is
// sqrt(x + K) + K for the scrambler offset K; decoding squares it back and rounds to hundredths.
#pragma once

namespace model {

double roundToWhole(double x);      // nearest whole number, an exact half going towards +infinity
double roundToHundredth(double x);  // x * 100 rounded by roundToWhole, times 0.01

double scramblerOffset();                 // the build's offset K, shared by every conversion
double encodeValue(double x);             // plain -> scrambled; not rounded, defined for x >= -K
double decodeValue(double y);             // scrambled -> plain, rounded to the nearest hundredth
double addEncoded(double y, double d);    // scrambled y plus plain d, as a new scrambled number
double scaleEncoded(double y, double f);  // scrambled y times plain f, as a new scrambled number

// The same conversions for an explicit offset, so the rules can be checked for every K.
namespace detail {
double encodeValue(double x, double offset);             // sqrt(x + offset) + offset
double decodeValue(double y, double offset);             // (y - offset)^2 - offset, rounded
double addEncoded(double y, double d, double offset);    // encode(decode(y) + d)
double scaleEncoded(double y, double f, double offset);  // encode(decode(y) * f)
}  // namespace detail

}  // namespace model
