// A store file whose bytes are the input (and, after a "\nKZWAL\n" line, a journal beside it): the
// store must open it, or keep it aside and start empty, and then serve and take values as always.
#include <sqlite3.h>

#include <fstream>
#include <set>
#include <string>

#include "config/build_settings.h"
#include "engine/storage/store.h"
#include "fuzz_support.h"

namespace {

const char* const gameKeys[] = {"pointsX", "adsViewed",      "buildings5", "fbrequests",
                                "KVGname", "runningOffline", "version",    ""};

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The keys the file holds, read without the store, so that every one of them is asked for.
std::set<std::string> keysIn(const std::string& path) {
    std::set<std::string> keys(std::begin(gameKeys), std::end(gameKeys));
    sqlite3* db = nullptr;
    const std::string uri = "file:" + path + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM entries LIMIT 64", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                if (text) keys.insert(text);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::clearScratch();
    const auto parts = fuzzing::splitFields(data, size, "\nKZWAL\n");
    const std::string path = (fuzzing::scratchFolder() / "settings-2").string();
    writeFile(path, parts[0]);
    const std::string probe = (fuzzing::scratchFolder() / "probe").string();
    writeFile(probe, parts[0]);
    const auto keys = keysIn(probe);
    if (parts.size() > 1) writeFile(path + "-wal", parts[1]);

    const std::string key = config::storeIntegrityKey;
    std::map<std::string, nlohmann::json> seen;
    {
        auto store = engine::KeyValueStore::open(path, key);
        if (!store) fuzzing::broken("open gave no store");
        store->verify();
        for (const auto& k : keys)
            if (auto v = store->get(k)) seen[k] = *v;
        // A store that opened must take a save and hand it back, damaged file or not.
        const bool wrote = store->set("pointsX", 4779.5);
        if (wrote) {
            seen["pointsX"] = 4779.5;
            if (store->get("pointsX") != nlohmann::json(4779.5))
                fuzzing::broken("a written value did not come back");
        }
    }
    // What one launch read and wrote, the next launch reads the same.
    auto again = engine::KeyValueStore::open(path, key);
    for (const auto& [k, v] : seen)
        if (again->get(k) != v) fuzzing::broken("a value changed between two launches");
    return 0;
}
