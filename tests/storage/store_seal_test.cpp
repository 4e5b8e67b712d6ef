// The save's seal: a row of an earlier save put back into the file, each with its own valid digest,
// reads as absent; a store written before seals reads as it always did and is sealed by its next
// save; taking the seal away does not make the rows readable as an unsealed store's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/storage/digest.h"
#include "engine/storage/store.h"
#include "sql_support.h"
#include "temp_dir.h"

namespace {

using engine::KeyValueStore;
using nlohmann::json;

constexpr const char* kKey = "testKey123456";

using Values = std::map<std::string, json>;
const Values earlier = {{"pointsX", 4712.25},
                        {"adsViewed", 2},
                        {"runningOffline", 4711.5},
                        {"KVGname", "Kage"},
                        {"partnerTransfers", json::array({{{"taken", 4713.0}, {"stage", "points sent"}}})},
                        {"fbrequests", {{"100000000000001", true}}}};
const Values later = {{"pointsX", 4799.75},
                      {"adsViewed", 3},
                      {"runningOffline", 0},
                      {"KVGname", "Kage"},  // unchanged: it belongs to both saves
                      {"partnerTransfers", json::array()},
                      {"fbrequests", {{"100000000000001", true}, {"100000000000002", true}}}};

class StoreSealTest : public ::testing::Test {
  protected:
    std::unique_ptr<KeyValueStore> open() { return KeyValueStore::open(path, kKey); }
    void save(const Values& values) {
        std::vector<std::pair<std::string, json>> entries(values.begin(), values.end());
        ASSERT_TRUE(open()->setMany(entries));
    }
    // The row of `key` as the file holds it now: its value and its digest.
    std::pair<std::string, std::string> row(const std::string& key) {
        return {kz_test::sql(path, "SELECT value FROM entries WHERE key = '" + key + "'"),
                kz_test::sql(path, "SELECT digest FROM entries WHERE key = '" + key + "'")};
    }
    void putBack(const std::string& key, const std::pair<std::string, std::string>& saved) {
        kz_test::sql(path, "INSERT OR REPLACE INTO entries(key, value, digest) VALUES('" + key + "', '" +
                               saved.first + "', '" + saved.second + "')");
    }
    // A row as a store written before seals made it.
    void putUnsealed(const std::string& key, const json& value) {
        const std::string text = value.dump();
        putBack(key, {text, engine::hmacSha512Hex(kKey, std::to_string(key.size()) + ":" + key + text)});
    }
    long long sealedSave() {
        const json seal = json::parse(row("storeSeal").first, nullptr, false);
        return seal.is_object() ? seal.value("save", -1LL) : -1;
    }

    kz_test::TempDir dir;
    std::string path = dir.file("settings-2");
};

TEST_F(StoreSealTest, ARowOfAnEarlierSavePutBackReadsAsAbsent) {
    for (const auto& [replayed, unused] : earlier) {
        SCOPED_TRACE(replayed);
        std::filesystem::remove(path);
        save(earlier);
        const auto old = row(replayed);
        save(later);
        putBack(replayed, old);
        auto store = open();
        for (const auto& [key, value] : later) {
            // An unchanged row is the same row in both saves, digest and all.
            if (key == replayed && earlier.at(key) != value)
                EXPECT_FALSE(store->get(key)) << key;
            else
                EXPECT_EQ(store->get(key), value) << key;
        }
        EXPECT_EQ(store->verify(), earlier.at(replayed) != later.at(replayed) ? 1 : 0);
        // The next save writes the entry anew, and it belongs to the save again.
        ASSERT_TRUE(store->set(replayed, 7));
        EXPECT_EQ(open()->get(replayed), 7);
    }
}

// The earlier seal with the later rows: only the rows that both saves share still belong.
TEST_F(StoreSealTest, AnEarlierSealPutBackDisownsTheRowsWrittenSince) {
    save(earlier);
    const auto oldSeal = row("storeSeal");
    save(later);
    putBack("storeSeal", oldSeal);
    auto store = open();
    for (const auto& [key, value] : later) {
        if (earlier.at(key) == value)
            EXPECT_EQ(store->get(key), value) << key;
        else
            EXPECT_FALSE(store->get(key)) << key;
    }
}

TEST_F(StoreSealTest, EverySaveThatWritesCountsAndOneThatChangesNothingWritesNothing) {
    save(earlier);
    const long long first = sealedSave();
    EXPECT_GT(first, 0);
    save(later);
    EXPECT_EQ(sealedSave(), first + 1);
    save(later);
    EXPECT_EQ(sealedSave(), first + 1);
}

TEST_F(StoreSealTest, AStoreFromBeforeSealsReadsAsBeforeAndItsNextSaveSealsIt) {
    ASSERT_TRUE(open()->set("version", 1));  // makes the file and its table
    kz_test::sql(path, "DELETE FROM entries");
    for (const auto& [key, value] : earlier) putUnsealed(key, value);
    putBack("broken", {"1", "00"});  // a tampered row stays absent through all of it
    {
        auto store = open();
        for (const auto& [key, value] : earlier) EXPECT_EQ(store->get(key), value) << key;
        EXPECT_EQ(store->verify(), 1);
        // One changed entry; every other one is written again under the seal in the same save.
        ASSERT_TRUE(store->set("adsViewed", 5));
    }
    EXPECT_GT(sealedSave(), 0);
    auto store = open();
    for (const auto& [key, value] : earlier)
        EXPECT_EQ(store->get(key), key == "adsViewed" ? json(5) : value) << key;
    EXPECT_FALSE(store->get("broken"));
    store.reset();

    // From now on an unsealed row, even a valid one, is foreign to the file.
    putUnsealed("pointsX", 9999.5);
    EXPECT_FALSE(open()->get("pointsX"));
}

TEST_F(StoreSealTest, TakingTheSealAwaySpoilsEveryRowItSealed) {
    save(earlier);
    kz_test::sql(path, "DELETE FROM entries WHERE key = 'storeSeal'");
    auto store = open();
    for (const auto& [key, value] : earlier) EXPECT_FALSE(store->get(key)) << key;
    EXPECT_EQ(store->verify(), static_cast<int>(earlier.size()));
}

// The seal names every entry by its key, whatever characters the key holds.
TEST_F(StoreSealTest, KeysThatNeedEscapingAreSealedLikeAnyOther) {
    const Values odd = {
        {"quote\"d", 1}, {"back\\slash", 2}, {"line\nend", 3}, {"\x01", 4}, {"caf\xc3\xa9", 5}};
    save(odd);
    auto store = open();
    for (const auto& [key, value] : odd) EXPECT_EQ(store->get(key), value) << key;
    EXPECT_EQ(store->verify(), 0);
}

TEST_F(StoreSealTest, TheSealsKeyIsNoEntry) {
    auto store = open();
    EXPECT_FALSE(store->set("storeSeal", 1));
    EXPECT_FALSE(store->setMany({{"pointsX", 1}}, {{"storeSeal", "{}"}}));
    ASSERT_TRUE(store->set("pointsX", 2));
    EXPECT_FALSE(store->get("storeSeal"));
    EXPECT_FALSE(open()->get("storeSeal"));
}

}  // namespace
