// The key-value store: every entry verified once at open and then served from memory; a write
// goes to the file in one transaction, holding only the entries whose text changed and the save's
// seal (engine/storage/store_seal.h), so a save cut off by a crash lands whole or not at all and an
// unchanged entry costs no digest and no I/O.
#include "engine/storage/store.h"

#include "engine/storage/store_entries.h"
#include "engine/storage/store_file.h"
#include "engine/storage/store_seal.h"

namespace engine {

using nlohmann::json;
using storage::Entries;
using storage::Statement;

namespace {

// How the store stands towards its file.
enum class Access {
    readWrite,  // open for writing
    readOnly,   // read but not writable (read-only or full folder): each write tries to reopen it
    missing,    // no file, and none could be made: each write tries to make it
    blind,      // a file there could not be read at all: never written, so that it is not overwritten
};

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

    // Reads every row of `from`; SQLITE_DONE, or the error that stopped it.
    static int readRows(sqlite3* from, std::vector<storage::StoredEntry>& rows) {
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

    // Takes an opened file as the store's connection once all its rows have read and been checked;
    // SQLITE_DONE, or the error that stopped the reading (the file is then closed untouched).
    int adopt(sqlite3* file, Access as) {
        std::vector<storage::StoredEntry> rows;
        const int rc = readRows(file, rows);
        if (rc != SQLITE_DONE) {
            storage::closeUntouched(file);
            return rc;
        }
        storage::Accepted read = storage::acceptRows(integrityKey, std::move(rows));
        close();
        db = file;
        access = as;
        entries = std::move(read.entries);
        sealedSave = read.sealedSave;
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
    return storage::findValue(impl_->entries, key);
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
    auto changes = storage::changesTo(impl.entries, std::move(entries), std::move(texts));
    if (!changes) return false;
    std::vector<storage::Change>& changed = *changes;
    // A file without a seal yet gets one at its first save, changed or not.
    if (changed.empty() && (impl.sealedSave || impl.entries.empty())) return true;
    const storage::StoredEntry seal =
        storage::sealWrite(impl.integrityKey, impl.entries, changed, impl.sealedSave);

    Statement upsert(impl.db, "INSERT OR REPLACE INTO entries(key, value, digest) VALUES(?1, ?2, ?3)");
    if (!upsert.valid()) return false;
    if (sqlite3_exec(impl.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    for (size_t i = 0; ok && i < changed.size(); ++i)
        ok = writeRow(upsert, changed[i].key, changed[i].entry.text, changed[i].entry.digest);
    ok = ok && writeRow(upsert, seal.key, seal.text, seal.digest);
    if (ok) ok = sqlite3_exec(impl.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    storage::apply(impl.entries, std::move(changed));
    impl.sealedSave = impl.sealedSave.value_or(0) + 1;
    return true;
}

// Every commit is already synced (WAL with synchronous=FULL), so there is nothing left to flush.
bool KeyValueStore::save() {
    return impl_->writable();
}

// A file answers every write in setMany itself.
void KeyValueStore::onSavingFailing(std::function<void(bool failing)>) {}

int KeyValueStore::verify() const {
    const Impl& impl = *impl_;
    if (!impl.db) return 0;
    std::vector<storage::StoredEntry> rows;
    Impl::readRows(impl.db, rows);
    return storage::acceptRows(impl.integrityKey, std::move(rows)).unverified;
}

}  // namespace engine
