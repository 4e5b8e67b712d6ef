// Digests as lowercase hexadecimal text (OpenSSL EVP).
#pragma once
#include <string>
#include <string_view>

namespace engine {

std::string sha1Hex(std::string_view data);
std::string sha512Hex(std::string_view data);
std::string hmacSha512Hex(std::string_view key, std::string_view data);

}  // namespace engine
