// The key-value store: every entry verified once at open and then served from memory; writes go
// to the file in one transaction each, so a save cut off by a crash lands whole or not at all.
#include "platform/store.h"

#include <cmath>
#include <map>

#include "platform/digest.h"
#include "platform/storage/store_file.h"

namespace platform {

using nlohmann::json;
using storage::Statement;

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;  // null when the file is out of reach: every write then fails
    std::string integrityKey;
    std::map<std::string, json, std::less<>> values;

    ~Impl() { sqlite3_close_v2(db); }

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

    // Reads every row; SQLITE_DONE, or the error that stopped the reading.
    int loadAll() {
        Statement st(db, "SELECT key, value, digest FROM entries");
        if (!st.valid()) return sqlite3_errcode(db);
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) {
            const std::string key = st.text(0);
            if (auto value = verified(key, st.text(1), st.text(2))) values[key] = std::move(*value);
        }
        return rc;
    }
};

namespace {

bool allFinite(const json& value) {
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_structured())
        for (const auto& item : value)
            if (!allFinite(item)) return false;
    return true;
}

// JSON text of the value, or nothing when it cannot be stored faithfully: NaN and infinities
// have no JSON form, and texts must be valid UTF-8. The double format round-trips exactly.
std::optional<std::string> valueText(const json& value) {
    if (value.is_discarded() || !allFinite(value)) return std::nullopt;
    try {
        return value.dump(-1, ' ', false, json::error_handler_t::strict);
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path, const std::string& integrityKey) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->impl_ = std::make_unique<Impl>();
    Impl& impl = *store->impl_;
    impl.integrityKey = integrityKey;

    storage::OpenedFile file = storage::openStoreFile(path);
    if (file.state == storage::FileState::ok) {
        impl.db = file.db;
        const int rc = impl.loadAll();
        if (rc == SQLITE_DONE) return store;
        storage::closeUntouched(impl.db);
        impl.db = nullptr;
        impl.values.clear();
        file.state = storage::isDamage(rc) ? storage::FileState::damaged : storage::FileState::unavailable;
    }
    if (file.state == storage::FileState::damaged) {
        store->movedAside_ = storage::moveAside(path);
        if (!store->movedAside_.empty()) {
            file = storage::openStoreFile(path);
            if (file.state == storage::FileState::ok) impl.db = file.db;
        }
    }
    return store;
}

KeyValueStore::~KeyValueStore() = default;

std::optional<json> KeyValueStore::get(const std::string& key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    return it->second;
}

bool KeyValueStore::set(const std::string& key, const json& value) {
    return setMany({{key, value}});
}

bool KeyValueStore::setMany(const std::vector<std::pair<std::string, json>>& entries) {
    Impl& impl = *impl_;
    if (!impl.db) return false;
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const auto& entry : entries) {
        auto text = valueText(entry.second);
        if (!text) return false;
        texts.push_back(std::move(*text));
    }

    Statement upsert(impl.db, "INSERT OR REPLACE INTO entries(key, value, digest) VALUES(?1, ?2, ?3)");
    if (!upsert.valid()) return false;
    if (sqlite3_exec(impl.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        const std::string& key = entries[i].first;
        const std::string digest = impl.digestOf(key, texts[i]);
        sqlite3_stmt* st = upsert.get();
        ok = sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_bind_text(st, 2, texts[i].data(), static_cast<int>(texts[i].size()), SQLITE_STATIC) ==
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
    for (const auto& [key, value] : entries) impl.values[key] = value;
    return true;
}

// Every commit is already synced (WAL with synchronous=FULL), so there is nothing left to flush.
bool KeyValueStore::save() {
    return impl_->db != nullptr;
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
