// Prints SHA-1, SHA-512 and HMAC-SHA512 over a table of texts and keys whose lengths sit on both
// sides of the hashes' block and padding boundaries. The native build digests through EVP, the
// browser build through the hash cores and its own HMAC: both must print the same lines.
#include <cstdio>
#include <string>

#include "engine/storage/digest.h"

namespace {

// A text of the given length whose bytes cover all 256 values, different for each seed.
std::string pattern(std::size_t length, unsigned seed) {
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>((i * 131 + seed * 17 + (i >> 8)) & 0xff);
    return text;
}

}  // namespace

int main() {
    // 55/56 and 111/112: where the length stops fitting the last block; 64 and 128: the blocks.
    const std::size_t texts[] = {0,   1,   3,   55,  56,  57,  63,  64,   65,
                                 111, 112, 113, 127, 128, 129, 200, 1000, 100000};
    const std::size_t keys[] = {0, 1, 20, 63, 64, 65, 127, 128, 129, 131, 300};
    for (const std::size_t t : texts) {
        const std::string text = pattern(t, 1);
        std::printf("sha1 %zu %s\n", t, engine::sha1Hex(text).c_str());
        std::printf("sha512 %zu %s\n", t, engine::sha512Hex(text).c_str());
        for (const std::size_t k : keys)
            std::printf("hmac %zu %zu %s\n", k, t, engine::hmacSha512Hex(pattern(k, 2), text).c_str());
    }
    return 0;
}
