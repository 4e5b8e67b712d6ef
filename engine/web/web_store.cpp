// The key-value store in a browser: the entries the page read from IndexedDB before the game
// started, served from memory; every write goes to IndexedDB at once, as one transaction of the
// entries still pending there (web/saved_state.js), with the same texts and digests as the desktop's
// file. The page confirms each write later; engine/storage/pending_writes.h keeps the account.
// Where the page keeps nothing (a private window), the store plays from memory and the page has said so.
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>

#include "engine/storage/pending_writes.h"
#include "engine/storage/store.h"
#include "engine/storage/store_entries.h"
#include "engine/storage/store_file.h"
#include "engine/storage/store_seal.h"

namespace engine {

namespace {
// clang-format off
// The entries the page read at start as JSON [[key, text, digest], ...], malloc'ed; null where the
// page keeps no saved state (no IndexedDB, or no page at all: node).
EM_JS(char*, kzSavesLoaded, (), {
    var saves = Module.kzSaves;
    if (!saves || !saves.available || saves.loaded === null) return 0;
    var text = saves.loaded;
    saves.loaded = null;
    return stringToNewUTF8(text);
});
EM_JS(int, kzSavesLegacy, (), { return Module.kzSaves && Module.kzSaves.legacy ? 1 : 0; });
EM_JS(void, kzSavesBind, (void* self, void* finished, void* reset, void* retry), {
    Module.kzSaves.bind(self, finished, reset, retry);
});
EM_JS(void, kzSavesUnbind, (void* self), { if (Module.kzSaves) Module.kzSaves.unbind(self); });
EM_JS(int, kzSavesWrite, (int id, const char* entries), {
    return Module.kzSaves.write(id, UTF8ToString(entries));
});
EM_JS(void, kzSavesRetryAfter, (double ms), { Module.kzSaves.retryAfter(ms); });
EM_JS(void, kzSavesPending, (int count), { Module.kzSaves.pending = count; });
// clang-format on

using nlohmann::json;
using storage::StoredEntry;
using storage::WriteStart;

}  // namespace

struct KeyValueStore::Impl {
    std::string integrityKey;
    storage::Entries entries;
    int unverified = 0;  // entries read at open whose digest did not match, or not of the sealed save
    std::optional<std::uint64_t> sealedSave;  // the stored seal's save; nothing until storage holds one
    bool kept = false;                        // the page keeps the store in IndexedDB
    storage::PendingWrites writes{[](int id, const std::vector<StoredEntry>& all) { return send(id, all); },
                                  [](double ms) { kzSavesRetryAfter(ms); }};

    ~Impl() {
        if (kept) kzSavesUnbind(this);
    }

    static WriteStart send(int id, const std::vector<StoredEntry>& all) {
        json batch = json::array();
        for (const auto& entry : all) batch.push_back({entry.key, entry.text, entry.digest});
        // Every key and text was checked for UTF-8 before it was written, so the strict dump cannot throw.
        const std::string text = batch.dump(-1, ' ', false, json::error_handler_t::strict);
        switch (kzSavesWrite(id, text.c_str())) {
            case 1:
                return WriteStart::started;
            case 2:
                return WriteStart::refused;
            default:
                return WriteStart::failed;
        }
    }

    void published() { kzSavesPending(static_cast<int>(writes.pendingCount())); }

    // The rows storage holds, checked together: the seal among them says which belong.
    void take(std::vector<StoredEntry> rows) {
        storage::Accepted accepted = storage::acceptRows(integrityKey, std::move(rows));
        entries = std::move(accepted.entries);
        sealedSave = accepted.sealedSave;
        unverified += accepted.unverified;
    }

    // The page's entries, which are its IndexedDB's already.
    void takeLoaded(const json& loaded) {
        std::vector<StoredEntry> rows;
        for (const auto& row : loaded) {
            if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string() ||
                !row[2].is_string())
                continue;
            rows.push_back({row[0], row[1], row[2]});
        }
        take(std::move(rows));
    }

    // An older build kept the store as a SQLite file in a folder it synced to IndexedDB; the page put
    // that file back in the folder. Its entries move into IndexedDB with the first write.
    void takeLegacyFile(const std::string& path) {
        const storage::OpenedFile file = storage::openStoreFileReadOnly(path);
        std::vector<StoredEntry> rows;
        if (file.state == storage::FileState::ok) {
            storage::Statement st(file.db, "SELECT key, value, digest FROM entries");
            while (st.valid() && st.step() == SQLITE_ROW)
                rows.push_back({st.text(0), st.text(1), st.text(2)});
        }
        storage::closeUntouched(file.db);
        take(std::move(rows));
        if (kept) writeAgainWhole();
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
    }

    static void finished(void* self, int id, int stored) {
        auto* impl = static_cast<Impl*>(self);
        impl->writes.finished(id, stored != 0);
        impl->published();
    }
    // Every entry as it stands, and its seal when storage held one, pending again.
    std::vector<StoredEntry> wholeStore() const {
        std::vector<StoredEntry> all;
        for (const auto& [key, entry] : entries) all.push_back({key, entry.text, entry.digest});
        if (sealedSave) all.push_back(storage::sealOf(integrityKey, entries, *sealedSave));
        return all;
    }
    void writeAgainWhole() {
        for (auto& entry : wholeStore()) writes.add(std::move(entry));
    }
    // IndexedDB was opened again after the browser closed it, maybe emptied: everything goes back.
    static void reset(void* self) {
        auto* impl = static_cast<Impl*>(self);
        impl->writes.rewriteAll(impl->wholeStore());
        impl->published();
    }
    static void retry(void* self) {
        auto* impl = static_cast<Impl*>(self);
        impl->writes.retry();
        impl->published();
    }
};

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path, const std::string& integrityKey) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->impl_ = std::make_unique<Impl>();
    Impl& impl = *store->impl_;
    impl.integrityKey = integrityKey;
    char* loaded = kzSavesLoaded();
    if (!loaded) return store;  // played from memory
    impl.kept = true;
    impl.takeLoaded(json::parse(loaded, nullptr, false));
    std::free(loaded);
    if (impl.entries.empty() && kzSavesLegacy()) impl.takeLegacyFile(path);
    kzSavesBind(&impl, reinterpret_cast<void*>(&Impl::finished), reinterpret_cast<void*>(&Impl::reset),
                reinterpret_cast<void*>(&Impl::retry));
    impl.published();
    return store;
}

KeyValueStore::~KeyValueStore() = default;

std::optional<nlohmann::json> KeyValueStore::get(const std::string& key) const {
    if (const json* value = find(key)) return *value;
    return std::nullopt;
}

const nlohmann::json* KeyValueStore::find(const std::string& key) const {
    return storage::findValue(impl_->entries, key);
}

bool KeyValueStore::set(const std::string& key, const nlohmann::json& value) {
    return setMany({{key, value}});
}

bool KeyValueStore::setMany(std::vector<std::pair<std::string, nlohmann::json>> entries) {
    return setMany(std::move(entries), {});
}

bool KeyValueStore::setMany(std::vector<std::pair<std::string, nlohmann::json>> entries,
                            std::vector<std::pair<std::string, std::string>> texts) {
    Impl& impl = *impl_;
    auto changes = storage::changesTo(impl.entries, std::move(entries), std::move(texts));
    if (!changes) return false;
    // Storage without a seal yet gets one at its first save, changed or not.
    if (changes->empty() && (impl.sealedSave || impl.entries.empty())) return !impl.writes.failing();
    StoredEntry seal = storage::sealWrite(impl.integrityKey, impl.entries, *changes, impl.sealedSave);
    if (impl.kept) {
        for (const auto& change : *changes)
            impl.writes.add({change.key, change.entry.text, change.entry.digest});
        impl.writes.add(std::move(seal));
        impl.writes.flush();  // on its way now, inside the event that made the save
        impl.published();
    }
    storage::apply(impl.entries, std::move(*changes));
    impl.sealedSave = impl.sealedSave.value_or(0) + 1;
    return !impl.writes.failing();
}

bool KeyValueStore::save() {
    Impl& impl = *impl_;
    if (impl.kept && impl.writes.pendingCount() && !impl.writes.writesOnTheirWay()) {
        impl.writes.flush();
        impl.published();
    }
    return !impl.writes.failing();
}

void KeyValueStore::onSavingFailing(std::function<void(bool failing)> listener) {
    impl_->writes.failingChanged = std::move(listener);
}

int KeyValueStore::verify() const {
    return impl_->unverified;
}

}  // namespace engine
