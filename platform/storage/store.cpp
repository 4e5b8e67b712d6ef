// The key-value store: every entry verified once at open and then served from memory; a write
// goes to the file in one transaction, holding only the entries whose text changed, so a save cut
// off by a crash lands whole or not at all and an unchanged entry costs no digest and no I/O.
#include "platform/store.h"

#include <cmath>
#include <map>

#include "platform/digest.h"
#include "platform/storage/store_file.h"
#include "platform/utf8.h"

namespace platform {

using nlohmann::json;
using storage::Statement;

namespace {

// How the store stands towards its file.
enum class Access {
    readWrite,  // open for writing
    readOnly,   // read but not writable (read-only or full folder): each write tries to reopen it
    missing,    // no file, and none could be made: each write tries to make it
    blind,      // a file there could not be read at all: never written, so that it is not overwritten
};

struct Entry {
    std::string text;                   // the value's text exactly as the file holds it
    mutable std::optional<json> value;  // parsed from it when first asked for, unless given
};

using Entries = std::map<std::string, Entry, std::less<>>;

}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;  // the open connection, read-write or read-only; null when there is none
    Access access = Access::blind;
    std::string path;
    std::string integrityKey;
    Entries entries;

    ~Impl() { close(); }

    void close() {
        if (access == Access::readWrite)
            sqlite3_close_v2(db);
        else
            storage::closeUntouched(db);
        db = nullptr;
    }

    // The length prefix keeps ("ab", "c...") and ("a", "bc...") apart.
    std::string digestOf(const std::string& key, const std::string& valueText) const {
        return hmacSha512Hex(integrityKey, std::to_string(key.size()) + ":" + key + valueText);
    }

    // The entry's value when its digest matches and its text parses, else nothing.
    std::optional<json> verified(const std::string& key, const std::string& text,
                                 const std::string& digest) const {
        if (digest != digestOf(key, text)) return std::nullopt;
        json value = json::parse(text, nullptr, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    }

    // Reads and checks every row of `from` into `into`; SQLITE_DONE, or the error that stopped it.
    int loadAll(sqlite3* from, Entries& into) const {
        Statement st(from, "SELECT key, value, digest FROM entries");
        if (!st.valid()) {
            // A file only read may be a new, empty one, which has no table yet.
            const int rc = sqlite3_errcode(from);
            return storage::entriesTableMissing(from) ? SQLITE_DONE : rc;
        }
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) {
            std::string key = st.text(0), text = st.text(1);
            if (auto value = verified(key, text, st.text(2)))
                into[std::move(key)] = Entry{std::move(text), std::move(value)};
        }
        return rc;
    }

    // Takes an opened file as the store's connection once all its rows have read; SQLITE_DONE, or
    // the error that stopped the reading (the file is then closed untouched).
    int adopt(sqlite3* file, Access as) {
        Entries read;
        const int rc = loadAll(file, read);
        if (rc != SQLITE_DONE) {
            storage::closeUntouched(file);
            return rc;
        }
        close();
        db = file;
        access = as;
        entries = std::move(read);
        return rc;
    }

    // A store that could not write tries again: the file may have room, or permission, by now. What
    // it holds is read anew, so that only what differs from it is written.
    bool writable() {
        if (access == Access::readOnly || access == Access::missing) {
            const storage::OpenedFile file = storage::openStoreFile(path);
            if (file.state == storage::FileState::ok) adopt(file.db, Access::readWrite);
        }
        return access == Access::readWrite;
    }
};

namespace {

// Numbers finite and texts (keys too) valid UTF-8: what has a JSON form the store can keep. Checked
// before the dump rather than caught from it, since the browser build cannot catch exceptions.
bool storable(const json& value) {
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_string()) return validUtf8(value.get_ref<const std::string&>());
    if (value.is_object())
        for (const auto& [key, item] : value.items())
            if (!validUtf8(key) || !storable(item)) return false;
    if (value.is_array())
        for (const auto& item : value)
            if (!storable(item)) return false;
    return true;
}

// JSON text of the value, or nothing when it cannot be stored faithfully: NaN and infinities
// have no JSON form, and texts must be valid UTF-8. The double format round-trips exactly.
std::optional<std::string> valueText(const json& value) {
    if (value.is_discarded() || !storable(value)) return std::nullopt;
    return value.dump(-1, ' ', false, json::error_handler_t::strict);  // cannot throw: storable
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path, const std::string& integrityKey) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->impl_ = std::make_unique<Impl>();
    Impl& impl = *store->impl_;
    impl.path = path;
    impl.integrityKey = integrityKey;

    storage::OpenedFile file = storage::openStoreFile(path);
    storage::FileState state = file.state;
    if (state == storage::FileState::ok) {
        const int rc = impl.adopt(file.db, Access::readWrite);
        if (rc == SQLITE_DONE) return store;
        state = storage::isDamage(rc) ? storage::FileState::damaged : storage::FileState::unavailable;
    }
    if (state == storage::FileState::unavailable) {
        // Out of reach for writing: the progress it holds is shown all the same, and kept safe.
        file = storage::openStoreFileReadOnly(path);
        state = file.state;
        if (state == storage::FileState::ok) {
            const int rc = impl.adopt(file.db, Access::readOnly);
            if (rc == SQLITE_DONE) return store;
            state = storage::isDamage(rc) ? storage::FileState::damaged : storage::FileState::unavailable;
        }
    }
    if (state == storage::FileState::damaged) {
        store->movedAside_ = storage::moveAside(path);
        if (store->movedAside_.empty()) return store;  // kept as it is: nothing may take its place
        file = storage::openStoreFile(path);
        if (file.state == storage::FileState::ok && impl.adopt(file.db, Access::readWrite) == SQLITE_DONE)
            return store;
        impl.access = Access::missing;  // a new file may yet be made there
    } else if (state == storage::FileState::missing) {
        impl.access = Access::missing;
    }
    return store;
}

KeyValueStore::~KeyValueStore() = default;

std::optional<json> KeyValueStore::get(const std::string& key) const {
    if (const json* value = find(key)) return *value;
    return std::nullopt;
}

const json* KeyValueStore::find(const std::string& key) const {
    const auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return nullptr;
    const Entry& entry = it->second;
    if (!entry.value) {
        json parsed = json::parse(entry.text, nullptr, false);
        if (parsed.is_discarded()) return nullptr;
        entry.value = std::move(parsed);
    }
    return &*entry.value;
}

bool KeyValueStore::set(const std::string& key, const json& value) {
    return setMany({{key, value}});
}

bool KeyValueStore::setMany(std::vector<std::pair<std::string, json>> entries) {
    return setMany(std::move(entries), {});
}

// Both lists are taken whole: their keys and values are moved into the changes (which the check
// does not see through the structured bindings).
// NOLINTBEGIN(performance-unnecessary-value-param)
bool KeyValueStore::setMany(std::vector<std::pair<std::string, json>> entries,
                            std::vector<std::pair<std::string, std::string>> texts) {
    // NOLINTEND(performance-unnecessary-value-param)
    Impl& impl = *impl_;
    if (!impl.writable()) return false;
    // Only what differs from the file goes into the transaction.
    struct Change {
        std::string key;
        Entry entry;
    };
    std::vector<Change> changed;
    const auto differs = [&impl](const std::string& key, const std::string& text) {
        const auto it = impl.entries.find(key);
        return it == impl.entries.end() || it->second.text != text;
    };
    for (auto& [key, value] : entries) {
        auto text = valueText(value);
        if (!text) return false;
        if (differs(key, *text))
            changed.push_back({std::move(key), Entry{std::move(*text), std::move(value)}});
    }
    for (auto& [key, text] : texts)
        if (differs(key, text)) changed.push_back({std::move(key), Entry{std::move(text), std::nullopt}});
    if (changed.empty()) return true;

    Statement upsert(impl.db, "INSERT OR REPLACE INTO entries(key, value, digest) VALUES(?1, ?2, ?3)");
    if (!upsert.valid()) return false;
    if (sqlite3_exec(impl.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    for (size_t i = 0; ok && i < changed.size(); ++i) {
        const std::string& key = changed[i].key;
        const std::string& text = changed[i].entry.text;
        const std::string digest = impl.digestOf(key, text);
        sqlite3_stmt* st = upsert.get();
        ok = sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) ==
                 SQLITE_OK &&
             sqlite3_bind_text(st, 3, digest.data(), static_cast<int>(digest.size()), SQLITE_STATIC) ==
                 SQLITE_OK &&
             upsert.step() == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok) ok = sqlite3_exec(impl.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    for (auto& change : changed) impl.entries[std::move(change.key)] = std::move(change.entry);
    return true;
}

// Every commit is already synced (WAL with synchronous=FULL), so there is nothing left to flush.
bool KeyValueStore::save() {
    return impl_->writable();
}

int KeyValueStore::verify() const {
    const Impl& impl = *impl_;
    if (!impl.db) return 0;
    Statement st(impl.db, "SELECT key, value, digest FROM entries");
    if (!st.valid()) return 0;
    int bad = 0;
    while (st.step() == SQLITE_ROW)
        if (!impl.verified(st.text(0), st.text(1), st.text(2))) ++bad;
    return bad;
}

}  // namespace platform
