/*
 * Converts between wire text and values: SHA-1 digests as hex, posted forms as maps, and amounts
 * as whole hundredths. decodeForm splits the body first and decodes each piece afterwards through
 * decodeComponent. Amounts stay in integers in both directions, so no rounding enters the totals.
 */
#include "text.h"

#include <openssl/evp.h>

#include <cstdio>
#include "engine/storage/hex.h"

namespace devserver {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            // Form encoding writes a space as "+"; a real plus arrives as "%2B" and is decoded
            // below.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // For "%2B" this is 2 * 16 + 11 = 43, the code of "+"; the loop then skips both
            // digits.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;  // a stray "%" stays as it is, as PHP leaves it
        }
    }
    return out;
}

}  // namespace

std::string sha1Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr) != 1) return {};
    return engine::storage::toHex(digest, length);
}

std::map<std::string, std::string> decodeForm(std::string_view body) {
    std::map<std::string, std::string> fields;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        // Decoding after the split keeps an encoded "%26" or "%3D" as data instead of a separator.
        // A pair without "=" becomes a key with an empty value.
        const std::string key = decodeComponent(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? "" : decodeComponent(pair.substr(eq + 1));
        fields[key] = value;  // the last of repeated keys wins, as in PHP
    }
    return fields;
}

std::optional<long long> parseCents(std::string_view points) {
    // For "12.50" dot is 2 and 5 - 2 = 3, the point plus two digits. At most 16 digits before the
    // point make 18 in total, which fits in long long.
    const std::size_t dot = points.find('.');
    if (dot == 0 || dot == std::string_view::npos || points.size() - dot != 3 || dot > 16)
        return std::nullopt;
    long long cents = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == dot) continue;
        // Also rejects signs, spaces and a second point.
        if (points[i] < '0' || points[i] > '9') return std::nullopt;
        cents = cents * 10 + (points[i] - '0');
    }
    return cents;
}

std::string formatCents(long long cents) {
    char text[32];
    // The remainder is padded to two digits, so 1205 gives "12.05".
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    return text;
}

}  // namespace devserver
