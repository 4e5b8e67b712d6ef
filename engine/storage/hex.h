// The one hex writer: bytes as two hex digits each, lowercase (every digest and id of the game) or
// uppercase (percent-encoding, where RFC 3986 asks for it).
#pragma once
#include <cstddef>
#include <string>

namespace engine::storage {

enum class HexCase { Lower, Upper };

// The hex digit of a value from 0 to 15.
inline char hexDigit(unsigned value, HexCase letters = HexCase::Lower) {
    static constexpr char lower[] = "0123456789abcdef";
    static constexpr char upper[] = "0123456789ABCDEF";
    return (letters == HexCase::Upper ? upper : lower)[value & 0x0f];
}

// Appends the byte's two digits, high one first.
inline void appendHex(std::string& out, unsigned char byte, HexCase letters = HexCase::Lower) {
    out += hexDigit(byte >> 4, letters);
    out += hexDigit(byte, letters);
}

// The bytes as hex text, two digits a byte.
inline std::string toHex(const unsigned char* bytes, std::size_t size, HexCase letters = HexCase::Lower) {
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) appendHex(hex, bytes[i], letters);
    return hex;
}

}  // namespace engine::storage
