#include "model/number_format.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace model {

namespace {

// std::to_chars with a precision writes exactly what printf does in the "C" locale, whatever
// locale the process runs in, so a device set to a decimal comma still shows "2.35".
std::string formatWith(double x, std::chars_format form, int precision) {
    char buffer[400];  // "%.2f" of the largest double needs 312 characters
#ifdef __EMSCRIPTEN__
    // The browser build's libc++ has no floating-point to_chars; its only locale is "C", where
    // printf writes the same text.
    const int n = std::snprintf(buffer, sizeof buffer, form == std::chars_format::fixed ? "%.*f" : "%.*g",
                                precision, x);
    return std::string(buffer, n > 0 ? std::min<std::size_t>(n, sizeof buffer - 1) : 0);
#else
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, form, precision);
    return std::string(buffer, result.ptr);
#endif
}

}  // namespace

std::string formatGeneral(double x) {
    return formatWith(x, std::chars_format::general, 14);
}

std::string formatBalance(double x) {
    return formatWith(x, std::chars_format::fixed, 2);
}

}  // namespace model
