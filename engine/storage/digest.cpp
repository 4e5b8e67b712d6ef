// Digests through OpenSSL 3's EVP interface; the deprecated SHA1_Init family is kept out by
// OPENSSL_API_COMPAT.
#include "engine/storage/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/storage/hex.h"

namespace engine {
namespace {

using storage::toHex;

std::string digestHex(const EVP_MD* md, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out, &size, md, nullptr) != 1) return {};
    return toHex(out, size);
}

}  // namespace

std::string sha1Hex(std::string_view data) {
    return digestHex(EVP_sha1(), data);
}

std::string sha512Hex(std::string_view data) {
    return digestHex(EVP_sha512(), data);
}

std::string hmacSha512Hex(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // HMAC() takes a null key as "no key": give it a valid pointer even for an empty key.
    static const unsigned char emptyKey = 0;
    const void* keyBytes = key.empty() ? static_cast<const void*>(&emptyKey) : key.data();
    if (HMAC(EVP_sha512(), keyBytes, static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &size) == nullptr)
        return {};
    return toHex(out, size);
}

}  // namespace engine
