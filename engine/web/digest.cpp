// The browser build's digests: OpenSSL's SHA-1 and SHA-512 cores called directly, and HMAC built
// on them (RFC 2104). EVP would do the same, but any EVP call links the default provider and with it
// every algorithm OpenSSL was built with: about 450 KB of WebAssembly a phone would download for
// three functions. The native build keeps EVP (engine/storage/digest.cpp); both give the same text
// (tests/web: digest_lines).
#define OPENSSL_SUPPRESS_DEPRECATED  // the direct cores are marked deprecated in favour of EVP
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstddef>

#include "engine/storage/digest.h"
#include "engine/storage/hex.h"

namespace engine {
namespace {

using storage::toHex;

// SHA-512 of the two parts one after the other, into out; false when the core fails.
bool sha512Of(std::string_view first, std::string_view second, unsigned char out[SHA512_DIGEST_LENGTH]) {
    SHA512_CTX ctx;
    const bool ok = SHA512_Init(&ctx) == 1 && SHA512_Update(&ctx, first.data(), first.size()) == 1 &&
                    SHA512_Update(&ctx, second.data(), second.size()) == 1 && SHA512_Final(out, &ctx) == 1;
    OPENSSL_cleanse(&ctx, sizeof ctx);
    return ok;
}

}  // namespace

std::string sha1Hex(std::string_view data) {
    SHA_CTX ctx;
    unsigned char out[SHA_DIGEST_LENGTH];
    const bool ok = SHA1_Init(&ctx) == 1 && SHA1_Update(&ctx, data.data(), data.size()) == 1 &&
                    SHA1_Final(out, &ctx) == 1;
    return ok ? toHex(out, sizeof out) : std::string();
}

std::string sha512Hex(std::string_view data) {
    unsigned char out[SHA512_DIGEST_LENGTH];
    return sha512Of(data, {}, out) ? toHex(out, sizeof out) : std::string();
}

std::string hmacSha512Hex(std::string_view key, std::string_view data) {
    // The key fills one block of the hash: hashed first when longer, padded with zeros when shorter.
    unsigned char block[SHA512_CBLOCK] = {};
    if (key.size() > sizeof block) {
        if (!sha512Of(key, {}, block)) return {};
    } else {
        for (std::size_t i = 0; i < key.size(); ++i) block[i] = static_cast<unsigned char>(key[i]);
    }
    unsigned char pad[SHA512_CBLOCK];
    unsigned char inner[SHA512_DIGEST_LENGTH];
    unsigned char out[SHA512_DIGEST_LENGTH];
    const auto padded = [&](unsigned char with) {
        for (std::size_t i = 0; i < sizeof pad; ++i) pad[i] = block[i] ^ with;
        return std::string_view(reinterpret_cast<const char*>(pad), sizeof pad);
    };
    const bool ok =
        sha512Of(padded(0x36), data, inner) &&
        sha512Of(padded(0x5c), std::string_view(reinterpret_cast<const char*>(inner), sizeof inner), out);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(inner, sizeof inner);
    return ok ? toHex(out, sizeof out) : std::string();
}

}  // namespace engine
