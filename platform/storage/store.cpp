// The key-value store: every entry verified once at open and then served from memory; a write
// goes to the file in one transaction, holding only the entries whose text changed and the save's
// seal (platform/storage/store_seal.h), so a save cut off by a crash lands whole or not at all and an
// unchanged entry costs no digest and no I/O.
#include "platform/store.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/storage/store_file.h"
#include "platform/storage/store_seal.h"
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
    std::string digest;                 // its row's digest, which the seal names
    mutable std::optional<json> value;  // parsed from it when first asked for, unless given
};

using Entries = std::map<std::string, Entry, std::less<>>;

struct Row {  // one row of the file as it stands
    std::string key, text, digest;
};

// Reads every row of `from`; SQLITE_DONE, or the error that stopped it.
int readRows(sqlite3* from, std::vector<Row>& rows) {
    Statement st(from, "SELECT key, value, digest FROM entries");
    if (!st.valid()) {
        // A file only read may be a new, empty one, which has no table yet.
        const int rc = sqlite3_errcode(from);
        return storage::entriesTableMissing(from) ? SQLITE_DONE : rc;
    }
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) rows.push_back({st.text(0), st.text(1), st.text(2)});
    return rc;
}

}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;  // the open connection, read-write or read-only; null when there is none
    Access access = Access::blind;
    std::string path;
    std::string integrityKey;
    Entries entries;
    // The number of the file's sealed save; nothing while the file has no seal (new, or written
    // before seals), whose next save then writes every entry again in the sealed form.
    std::optional<std::uint64_t> sealedSave;

    ~Impl() { close(); }

    void close() {
        if (access == Access::readWrite)
            sqlite3_close_v2(db);
        else
            storage::closeUntouched(db);
        db = nullptr;
    }

    std::string digestOf(const std::string& key, const std::string& valueText) const {
        return storage::rowDigest(integrityKey, key, valueText, storage::DigestForm::sealed);
    }

    // The entries the rows hold. With a valid seal, only the rows of the sealed save: each must
    // carry the digest the seal names for its key. Without one (a store from before seals), every
    // row whose own digest matches, as such stores were always read. A row whose text does not
    // parse reads as absent either way. Sets `seal` to the file's seal, or nothing.
    Entries accepted(std::vector<Row> rows, std::optional<storage::Seal>& seal) const {
        seal.reset();
        for (const Row& row : rows) {
            if (row.key != storage::sealKey || row.digest != digestOf(row.key, row.text)) continue;
            seal = storage::parseSeal(row.text);
            break;
        }
        Entries entries;
        for (Row& row : rows) {
            if (row.key == storage::sealKey) continue;
            if (seal) {
                const auto named = seal->digests.find(row.key);
                if (named == seal->digests.end() || named->second != storage::sealMark(row.digest)) continue;
            }
            const auto form = seal ? storage::DigestForm::sealed : storage::DigestForm::unsealed;
            if (row.digest != storage::rowDigest(integrityKey, row.key, row.text, form)) continue;
            json value = json::parse(row.text, nullptr, false);
            if (value.is_discarded()) continue;
            entries[std::move(row.key)] = Entry{std::move(row.text), std::move(row.digest), std::move(value)};
        }
        return entries;
    }

    // Reads and checks every row of `from` into `into`; SQLITE_DONE, or the error that stopped it.
    int loadAll(sqlite3* from, Entries& into, std::optional<storage::Seal>& seal) const {
        std::vector<Row> rows;
        const int rc = readRows(from, rows);
        if (rc == SQLITE_DONE) into = accepted(std::move(rows), seal);
        return rc;
    }

    // Takes an opened file as the store's connection once all its rows have read; SQLITE_DONE, or
    // the error that stopped the reading (the file is then closed untouched).
    int adopt(sqlite3* file, Access as) {
        Entries read;
        std::optional<storage::Seal> seal;
        const int rc = loadAll(file, read, seal);
        if (rc != SQLITE_DONE) {
            storage::closeUntouched(file);
            return rc;
        }
        close();
        db = file;
        access = as;
        entries = std::move(read);
        sealedSave = seal ? std::optional(seal->save) : std::nullopt;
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

// One row into the transaction under way.
bool writeRow(Statement& upsert, const std::string& key, const std::string& text, const std::string& digest) {
    sqlite3_stmt* st = upsert.get();
    const bool ok =
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_bind_text(st, 3, digest.data(), static_cast<int>(digest.size()), SQLITE_STATIC) ==
            SQLITE_OK &&
        upsert.step() == SQLITE_DONE;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return ok;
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

bool KeyValueStore::setMany(std::vector<std::pair<std::string, json>> entries,
                            std::vector<std::pair<std::string, std::string>> texts) {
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
        if (key == storage::sealKey) return false;
        auto text = valueText(value);
        if (!text) return false;
        if (differs(key, *text))
            changed.push_back({std::move(key), Entry{std::move(*text), {}, std::move(value)}});
    }
    for (auto& [key, text] : texts) {
        if (key == storage::sealKey) return false;
        if (differs(key, text)) changed.push_back({std::move(key), Entry{std::move(text), {}, std::nullopt}});
    }
    // A file without a seal holds rows of the unsealed form, which a sealed file does not take:
    // its first sealed save writes every entry again.
    if (!impl.sealedSave) {
        std::set<std::string, std::less<>> written;
        for (const auto& change : changed) written.insert(change.key);
        for (const auto& [key, entry] : impl.entries)
            if (!written.count(key)) changed.push_back({key, Entry{entry.text, {}, entry.value}});
    }
    if (changed.empty()) return true;

    storage::Seal seal;
    seal.save = impl.sealedSave.value_or(0) + 1;
    for (const auto& [key, entry] : impl.entries) seal.digests.emplace(key, storage::sealMark(entry.digest));
    for (auto& change : changed) {
        change.entry.digest = impl.digestOf(change.key, change.entry.text);
        seal.digests[change.key] = storage::sealMark(change.entry.digest);
    }
    const std::string sealText = storage::sealText(seal);

    Statement upsert(impl.db, "INSERT OR REPLACE INTO entries(key, value, digest) VALUES(?1, ?2, ?3)");
    if (!upsert.valid()) return false;
    if (sqlite3_exec(impl.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    for (size_t i = 0; ok && i < changed.size(); ++i)
        ok = writeRow(upsert, changed[i].key, changed[i].entry.text, changed[i].entry.digest);
    ok = ok && writeRow(upsert, storage::sealKey, sealText, impl.digestOf(storage::sealKey, sealText));
    if (ok) ok = sqlite3_exec(impl.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    for (auto& change : changed) impl.entries[std::move(change.key)] = std::move(change.entry);
    impl.sealedSave = seal.save;
    return true;
}

// Every commit is already synced (WAL with synchronous=FULL), so there is nothing left to flush.
bool KeyValueStore::save() {
    return impl_->writable();
}

int KeyValueStore::verify() const {
    const Impl& impl = *impl_;
    if (!impl.db) return 0;
    std::vector<Row> rows;
    readRows(impl.db, rows);
    const auto entries =
        std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.key != storage::sealKey; });
    std::optional<storage::Seal> seal;
    return static_cast<int>(entries) - static_cast<int>(impl.accepted(std::move(rows), seal).size());
}

}  // namespace platform
