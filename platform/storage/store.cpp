// The key-value store: every entry verified once at open and then served from memory; a write
// goes to the file in one transaction, holding only the entries whose text changed, so a save cut
// off by a crash lands whole or not at all and an unchanged entry costs no digest and no I/O.
#include "platform/store.h"

#include "platform/storage/store_entries.h"
#include "platform/storage/store_file.h"

namespace platform {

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

    std::optional<json> verified(const std::string& key, const std::string& text,
                                 const std::string& digest) const {
        return storage::verifiedValue(integrityKey, key, text, digest);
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
                into[std::move(key)] = storage::Entry{std::move(text), std::move(value)};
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
    if (changed.empty()) return true;

    Statement upsert(impl.db, "INSERT OR REPLACE INTO entries(key, value, digest) VALUES(?1, ?2, ?3)");
    if (!upsert.valid()) return false;
    if (sqlite3_exec(impl.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    for (size_t i = 0; ok && i < changed.size(); ++i) {
        const std::string& key = changed[i].key;
        const std::string& text = changed[i].entry.text;
        const std::string digest = storage::entryDigest(impl.integrityKey, key, text);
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
    storage::apply(impl.entries, std::move(changed));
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
    Statement st(impl.db, "SELECT key, value, digest FROM entries");
    if (!st.valid()) return 0;
    int bad = 0;
    while (st.step() == SQLITE_ROW)
        if (!impl.verified(st.text(0), st.text(1), st.text(2))) ++bad;
    return bad;
}

}  // namespace platform
