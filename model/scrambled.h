// Scrambled numbers: balance-like values are never held in plain form. A scrambled number is
// sqrt(x + K) + K for the scrambler offset K; decoding squares it back and rounds to hundredths.
// Every such value has the type `Scrambled`: one is made only by encodeValue (or taken from the saved
// state as it stands) and read only by decodeValue, so a plain number never passes for one. A value
// that may be absent (the suspension marker) is an empty std::optional<Scrambled>.
#pragma once

#include <iosfwd>

namespace model {

class Scrambled {  // a scrambled number; the plain value only through decodeValue
  public:
    // A scrambled number as the saved state keeps it (or a test writes it), taken as it stands.
    static constexpr Scrambled fromStored(double stored) { return Scrambled(stored); }
    // The scrambled number itself, for the saved state and the digests of the number rules.
    constexpr double stored() const { return stored_; }
    friend constexpr bool operator==(Scrambled, Scrambled) = default;  // the same scrambled number

  private:
    explicit constexpr Scrambled(double stored) : stored_(stored) {}
    double stored_;
};

std::ostream& operator<<(std::ostream& out, Scrambled value);  // "scrambled 4779.6367...", all digits

double roundToWhole(double x);      // nearest whole number, an exact half going towards +infinity
double roundToHundredth(double x);  // x * 100 rounded by roundToWhole, times 0.01

double scramblerOffset();                       // the build's offset K, shared by every conversion
Scrambled encodeValue(double x);                // plain -> scrambled; not rounded, defined for x >= -K
double decodeValue(Scrambled y);                // scrambled -> plain, rounded to the nearest hundredth
Scrambled addEncoded(Scrambled y, double d);    // scrambled y plus plain d, as a new scrambled number
Scrambled scaleEncoded(Scrambled y, double f);  // scrambled y times plain f, as a new scrambled number

// The same conversions on the scrambled numbers' doubles for an explicit offset, so the rules can be
// checked for every K; the functions above are these with the build's offset.
namespace detail {
double encodeValue(double x, double offset);             // sqrt(x + offset) + offset
double decodeValue(double y, double offset);             // (y - offset)^2 - offset, rounded
double addEncoded(double y, double d, double offset);    // encode(decode(y) + d)
double scaleEncoded(double y, double f, double offset);  // encode(decode(y) * f)
}  // namespace detail

}  // namespace model
