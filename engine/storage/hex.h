// Digest bytes as the lowercase hex text every digest of the game is written in.
#pragma once
#include <cstddef>
#include <string>

namespace engine::storage {

inline std::string toHex(const unsigned char* bytes, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        hex[2 * i] = digits[bytes[i] >> 4];
        hex[2 * i + 1] = digits[bytes[i] & 0x0f];
    }
    return hex;
}

}  // namespace engine::storage
