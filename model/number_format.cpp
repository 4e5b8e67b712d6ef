#include "model/number_format.h"

#include <charconv>

namespace model {

namespace {

// std::to_chars with a precision writes exactly what printf does in the "C" locale, whatever
// locale the process runs in, so a device set to a decimal comma still shows "2.35".
std::string formatWith(double x, std::chars_format form, int precision) {
    char buffer[400];  // "%.2f" of the largest double needs 312 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, form, precision);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string formatGeneral(double x) {
    return formatWith(x, std::chars_format::general, 14);
}

std::string formatBalance(double x) {
    return formatWith(x, std::chars_format::fixed, 2);
}

}  // namespace model
