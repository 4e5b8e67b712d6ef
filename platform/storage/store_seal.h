// The seal of a save: one more row, written in the same transaction as every save, that names the
// save (a counter) and the digest of every entry the save leaves in the file. Each row's own digest
// only says that the game once wrote it; the seal says which rows belong together. A row put back
// from an earlier save (a transfer record already settled, an old suspension marker) still has a
// valid digest of its own, but not the one the seal names, and reads as absent like a tampered one.
//
// What no seal can tell: the whole file (seal and rows) put back from an earlier moment is an
// earlier save, whole and valid, indistinguishable on this device from a real one. Whoever pays
// out on the strength of a save (the partner game for a transfer) must guard its own side.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::storage {

inline constexpr const char* sealKey = "storeSeal";  // the seal's row; no entry may use this key

// How a row's digest was made: before seals existed, or since. A file without a seal holds only
// the first kind; a sealed file only the second, so that removing the seal spoils every row.
enum class DigestForm { unsealed, sealed };

// HMAC-SHA512 under the integrity key of the row's key and value text, as lowercase hex. The
// length prefix keeps ("ab", "c...") and ("a", "bc...") apart; a sealed row's text starts with "s",
// an unsealed one's with a digit, so that a digest of one form never stands for the other.
std::string rowDigest(std::string_view integrityKey, std::string_view key, std::string_view valueText,
                      DigestForm form);

struct Seal {
    std::uint64_t save = 0;                                   // saves made so far, this one included
    std::map<std::string, std::string, std::less<>> digests;  // each entry's sealMark in this save
};

// What the seal keeps of a row's digest: its first 128 bits. The seal's own digest vouches for it,
// and no two rows the game ever writes share that much of a digest, so it names the row as surely as
// the whole would, at a quarter of the bytes every save writes.
inline std::string_view sealMark(std::string_view rowDigest) {
    return rowDigest.substr(0, 32);
}

std::string sealText(const Seal& seal);                // the seal row's value: {"save":N,"entries":{...}}
std::optional<Seal> parseSeal(std::string_view text);  // nothing unless it is that form exactly

}  // namespace platform::storage
