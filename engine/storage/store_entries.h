// The store's entries as every backend keeps them: the value's JSON text, parsed when first asked
// for; the digest that guards each one; and the changes a write makes. The desktop's SQLite file and
// the browser's IndexedDB hold the same texts and digests.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::storage {

struct Entry {
    std::string text;                             // the value's text exactly as storage holds it
    mutable std::optional<nlohmann::json> value;  // parsed from it when first asked for, unless given
    std::string digest = {};                      // as storage holds it, once written: the seal names it
};

struct StoredEntry {  // one entry as storage keeps it
    std::string key, text, digest;
};

using Entries = std::map<std::string, Entry, std::less<>>;

struct Change {  // one entry a write brings in
    std::string key;
    Entry entry;
};

// HMAC-SHA512 under the integrity key of the key and the value's text, as rows were digested before
// saves were sealed (engine/storage/store_seal.h has the sealed form); the length prefix keeps
// ("ab", "c...") and ("a", "bc...") apart.
std::string entryDigest(const std::string& integrityKey, const std::string& key, const std::string& text);
// The entry's value when its digest (of that form) matches and its text parses, else nothing.
std::optional<nlohmann::json> verifiedValue(const std::string& integrityKey, const std::string& key,
                                            const std::string& text, const std::string& digest);
// The value in place, parsed on first use; null when absent or its text does not parse.
const nlohmann::json* findValue(const Entries& entries, const std::string& key);
// The entries of a write whose text differs from what `entries` holds, in the order given; nothing
// when a value has no faithful JSON form (NaN, infinities, text that is not UTF-8), a key or a given
// text is not UTF-8, or a key is the seal's, so that the write is refused whole. Texts are taken as
// given, each JSON.
std::optional<std::vector<Change>> changesTo(const Entries& entries,
                                             std::vector<std::pair<std::string, nlohmann::json>> values,
                                             std::vector<std::pair<std::string, std::string>> texts);
void apply(Entries& entries, std::vector<Change> changes);  // what a write that landed brings in

}  // namespace engine::storage
