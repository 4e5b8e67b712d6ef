// Small text helpers of the development server: digests, form bodies and amounts in hundredths.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

std::string sha1Hex(std::string_view data);  // SHA-1 as 40 lowercase hexadecimal digits

// "a=1&b=x%2By" -> {a: "1", b: "x+y"}, decoded as a web server decodes a posted form.
std::map<std::string, std::string> decodeForm(std::string_view body);

// "12.50" -> 1250: digits (at most 16), a point and two digits, as "%.2f" writes a balance.
std::optional<long long> parseCents(std::string_view points);
std::string formatCents(long long cents);  // 1250 -> "12.50", a JSON number

}  // namespace devserver
