// The seal of a save: one more row, written in the same transaction as every save, that names the
// save (a counter) and the digest of every entry the save leaves in storage. Each row's own digest
// only says that the game once wrote it; the seal says which rows belong together. A row put back
// from an earlier save (a transfer record already settled, an old suspension marker) still has a
// valid digest of its own, but not the one the seal names, and reads as absent like a tampered one.
// Both backends keep it: the desktop's SQLite file and the browser's IndexedDB.
//
// What no seal can tell: the whole of storage (seal and rows) put back from an earlier moment is an
// earlier save, whole and valid, indistinguishable on this device from a real one. Whoever pays
// out on the strength of a save (the partner game for a transfer) must guard its own side.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/store_entries.h"

namespace engine::storage {

inline constexpr const char* sealKey = "storeSeal";  // the seal's row; no entry may use this key

// The digest of a row of a sealed save: as entryDigest, over the same text with an "s" in front.
// An unsealed row's text starts with a digit, so a digest of one form never stands for the other,
// and a sealed store whose seal is taken away does not read as an unsealed one.
std::string sealedEntryDigest(const std::string& integrityKey, const std::string& key,
                              const std::string& text);

// What a store takes of the rows its storage holds. With a valid seal, only the rows of the sealed
// save: each must carry the digest the seal names for its key. Without one (storage written before
// seals), every row whose own unsealed digest matches, as such stores were always read. A row
// whose text does not parse reads as absent either way.
struct Accepted {
    Entries entries;                          // each with its row's digest
    std::optional<std::uint64_t> sealedSave;  // the seal's save number; nothing without a seal
    int unverified = 0;                       // rows (the seal's aside) that read as absent
};
Accepted acceptRows(const std::string& integrityKey, std::vector<StoredEntry> rows);

// Seals a write of `changes` to `entries`: each change gets its sealed digest; where storage holds
// no seal yet (`sealedSave` empty) every other entry joins the changes, to be written again in the
// sealed form. Returns the seal's row, numbered one past `sealedSave`, for the same transaction.
StoredEntry sealWrite(const std::string& integrityKey, const Entries& entries, std::vector<Change>& changes,
                      std::optional<std::uint64_t> sealedSave);
// The seal of `entries` as they stand, numbered `save`: for storage written again whole.
StoredEntry sealOf(const std::string& integrityKey, const Entries& entries, std::uint64_t save);

}  // namespace engine::storage
