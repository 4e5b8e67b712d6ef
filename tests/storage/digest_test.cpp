/*
 * Compares the lowercase hex output of three hash functions with published digests; the tests
 * share no state, so their order does not matter.
 */
#include "engine/storage/digest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::hmacSha512Hex;
using engine::sha1Hex;
using engine::sha512Hex;

// Reference values from FIPS 180 / RFC 4231, checked against `openssl dgst`.
TEST(Digest, Sha1KnownVectors) {
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // A million bytes fill 15625 blocks of 64 exactly, so the input runs through many blocks and
    // the padding needs one of its own.
    EXPECT_EQ(sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    // The whole view is digested, also past an embedded NUL.
    EXPECT_EQ(sha1Hex(std::string("a\0b", 3)), "4a3dec2d1f8245280855c42db0ee4239f917fdb8");
}

TEST(Digest, Sha512KnownVectors) {
    // SHA-512 gives 64 bytes, hence 128 hex digits, written as two adjacent literals that the
    // compiler joins.
    EXPECT_EQ(sha512Hex("abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
}

TEST(Digest, HmacSha512KnownVectors) {
    // The four-byte key is shorter than the 128-byte block, so HMAC pads it with zeros instead of
    // hashing it.
    EXPECT_EQ(hmacSha512Hex("Jefe", "what do ya want for nothing?"),
              "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea250554"
              "9758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737");
    // A key longer than the hash's block is hashed first.
    EXPECT_EQ(
        hmacSha512Hex(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
        "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f352"
        "6b56d037e05f2598bd0fd2215d6a1e5295e64f73f63f0aec8b915a985d786598");
    EXPECT_EQ(hmacSha512Hex("", ""),
              "b936cee86c9f87aa5d3c6f2e84cb5a4239a5fe50480a6ec66b70ab5b1f4ac673"
              "0c6c515421b327ec1d69402e53dfb49ad7381eb067b338fd7b0cb22247225d47");
}

}  // namespace
