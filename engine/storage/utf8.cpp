/*
 * Strict checking and loose stepping over UTF-8 bytes. utf8CharacterLength judges one character by
 * its lead byte and what follows, and validUtf8 hops through a text by the lengths it returns,
 * stopping at the first 0. The other functions look only at continuation bytes, so they also step
 * through malformed text without rejecting it.
 */
#include "engine/storage/utf8.h"

namespace engine {

namespace {
bool continuation(unsigned char c) {
    return (c & 0xc0) == 0x80;
}
}  // namespace

std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    // Only the second byte's range narrows: a0 up after e0 and 90 up after f0 shut out overlong
    // forms, 9f down after ed surrogates, 8f down after f4 values past U+10FFFF.
    unsigned char low = 0x80, high = 0xbf;  // the range of the byte after the first
    if (c >= 0xc2 && c <= 0xdf)
        length = 2;
    else if (c >= 0xe0 && c <= 0xef)
        length = 3, low = c == 0xe0 ? 0xa0 : 0x80, high = c == 0xed ? 0x9f : 0xbf;
    else if (c >= 0xf0 && c <= 0xf4)
        length = 4, low = c == 0xf0 ? 0x90 : 0x80, high = c == 0xf4 ? 0x8f : 0xbf;
    else
        return 0;
    // Must precede the reads below; `at` is under the size here, so the subtraction cannot wrap.
    if (text.size() - at < length) return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!continuation(static_cast<unsigned char>(text[at + k]))) return 0;
    return length;
}

bool validUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8CharacterLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::size_t utf8CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += !continuation(static_cast<unsigned char>(c));
    return count;
}

std::size_t utf8CharacterStart(std::string_view text, std::size_t at) {
    if (at >= text.size()) return at;
    while (at > 0 && continuation(static_cast<unsigned char>(text[at]))) --at;
    return at;
}

std::size_t utf8NextCharacter(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && continuation(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

}  // namespace engine
