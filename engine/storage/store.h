// A persistent key-value store with integrity control: a SQLite file of (key, value, digest) rows,
// values as JSON text, each digest an HMAC-SHA512 under the store's integrity key, and with every
// write one more row, the seal, naming the digest of every entry of that save
// (engine/storage/store_seal.h). The key "storeSeal" is the seal's and takes no entry. In a
// browser the same rows are entries of IndexedDB (engine/web/web_store.cpp).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class KeyValueStore {
  public:
    // Opens (or creates) the store file. A file that is not a database, is damaged, or is no file at
    // all (a folder) is moved aside under a new name (never deleted) and an empty store takes its
    // place. A file that cannot be written (a read-only or full folder) is read all the same, and
    // each later write first tries again to open it for writing. Never null.
    static std::unique_ptr<KeyValueStore> open(const std::string& path, const std::string& integrityKey);
    ~KeyValueStore();

    // The stored value, or nothing when absent, when its digest does not match, or when its row is
    // not the one the seal names (put back from an earlier save).
    std::optional<nlohmann::json> get(const std::string& key) const;
    // The same value in place, without a copy (a large map is read once at start-up); null when absent.
    // Valid until the next write.
    const nlohmann::json* find(const std::string& key) const;
    bool set(const std::string& key, const nlohmann::json& value);  // stored at once, durably
    // All of them in one transaction: either every key lands or none does. Only the entries whose
    // text differs from the file's are written; false when the file takes no writes.
    // Taken by value, so that a large value moves into the store's memory instead of being copied.
    bool setMany(std::vector<std::pair<std::string, nlohmann::json>> entries);
    // The same, with some values given as their JSON text already, written as they stand: a large
    // value need not be built as a JSON tree to be saved. Each must be valid JSON; the text `dump()`
    // gives (no indent, UTF-8 as it is) makes the same file as the value itself would.
    bool setMany(std::vector<std::pair<std::string, nlohmann::json>> entries,
                 std::vector<std::pair<std::string, std::string>> texts);
    bool save();         // whether the file takes writes now; everything written so far is on storage
    int verify() const;  // number of rows (the seal's aside) that read as absent: tampered or not sealed
    const std::string& movedAsidePath() const {
        return movedAside_;
    }  // empty unless a bad file was kept aside
    // Where storage confirms a write only later (the browser's), the listener hears each time saving
    // starts to fail (true: a few writes in a row failed) and works again (false), in between the
    // results the writes themselves give. A file's writes answer at once, so it is never called there.
    void onSavingFailing(std::function<void(bool failing)> listener);

  private:
    KeyValueStore() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string movedAside_;
};

}  // namespace engine
