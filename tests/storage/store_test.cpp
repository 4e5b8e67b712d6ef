#include "engine/storage/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "sql_support.h"
#include "temp_dir.h"

namespace {

using engine::KeyValueStore;
using nlohmann::json;

constexpr const char* kKey = "testKey123456";

// The bits of x as another type of its size (std::bit_cast, which the browser build's library lacks).
template <typename To, typename From>
To bitsAs(const From& x) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &x, sizeof to);
    return to;
}

class StoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<KeyValueStore> open(const std::string& key = kKey) {
        return KeyValueStore::open(path, key);
    }

    kz_test::TempDir dir;
    std::string path = dir.file("settings-2");
};

TEST_F(StoreTest, FirstOpenIsEmptyAndUsesWal) {
    auto store = open();
    EXPECT_FALSE(store->get("version"));
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_EQ(store->verify(), 0);
    EXPECT_TRUE(store->set("version", 1));
    EXPECT_TRUE(store->save());
    EXPECT_EQ(kz_test::sql(path, "PRAGMA journal_mode"), "wal");
}

// Scrambled values decode correctly only when they come back unchanged, bit for bit.
TEST_F(StoreTest, DoublesReadBackBitForBit) {
    std::mt19937_64 rng(20240611);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  4711.0,
                                  0.1,
                                  1e308,
                                  -1e308,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(),
                                  9007199254740993.0,
                                  1e15 + 0.3};
    std::uniform_real_distribution<double> unit(0, 1e9);
    for (int i = 0; i < 3000; ++i) values.push_back(4711 + std::sqrt(unit(rng)));
    for (int i = 0; i < 3000; ++i) values.push_back(unit(rng) * 1e290);
    while (values.size() < 10000) {  // any finite bit pattern, denormals included
        const double d = bitsAs<double>(rng());
        if (std::isfinite(d)) values.push_back(d);
    }
    std::vector<std::pair<std::string, json>> entries;
    for (size_t i = 0; i < values.size(); ++i) entries.emplace_back("d" + std::to_string(i), values[i]);
    ASSERT_TRUE(open()->setMany(entries));

    auto store = open();
    for (size_t i = 0; i < values.size(); ++i) {
        const auto got = store->get("d" + std::to_string(i));
        ASSERT_TRUE(got && got->is_number()) << i;
        ASSERT_EQ(bitsAs<uint64_t>(got->get<double>()), bitsAs<uint64_t>(values[i]))
            << "value " << values[i] << " came back as " << got->dump();
    }
}

TEST_F(StoreTest, ValuesOfEveryKindSurviveReopen) {
    const std::vector<std::pair<std::string, json>> entries = {
        {"adsViewed", 3},
        {"big", std::numeric_limits<int64_t>::min()},
        {"bigger", std::numeric_limits<uint64_t>::max()},
        {"KVGname", "Kage \"the\" ninja\n手裏剣"},
        {"empty", ""},
        {"fbrequests", json{{"12345", true}, {"67890", true}}},
        {"buildings5", R"({"Ninja":4712.5,"Star":4711})"},
        {"nested", json{{"a", json::array({1, 2.5, "x", nullptr, false})}}},
        {"", "the empty key"},
        {std::string("nul\0key", 7), "a key with a NUL"},
        // UTF-8 at the edges of its ranges: U+0080, U+07FF, U+D7FF, U+E000, U+10000, U+10FFFF
        {"edges", "\xc2\x80 \xdf\xbf \xed\x9f\xbf \xee\x80\x80 \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf"},
    };
    {
        auto store = open();
        for (const auto& [key, value] : entries) ASSERT_TRUE(store->set(key, value)) << key;
        for (const auto& [key, value] : entries) EXPECT_EQ(store->get(key), value) << key;
    }
    auto store = open();
    for (const auto& [key, value] : entries) EXPECT_EQ(store->get(key), value) << key;
    EXPECT_FALSE(store->get("nul"));
    EXPECT_EQ(store->verify(), 0);
}

TEST_F(StoreTest, LaterSetReplacesEarlier) {
    {
        auto store = open();
        ASSERT_TRUE(store->set("KVGname", "first"));
        ASSERT_TRUE(store->set("KVGname", "second"));
        EXPECT_EQ(store->get("KVGname"), "second");
    }
    EXPECT_EQ(open()->get("KVGname"), "second");
    EXPECT_EQ(kz_test::sql(path, "SELECT count(*) FROM entries WHERE key <> 'storeSeal'"), "1");
}

// Edits made to the file behind the game's back: each spoils only the entry it touches.
TEST_F(StoreTest, EntryChangedByHandReadsAsAbsent) {
    struct Case {
        const char* name;
        const char* edit;
        std::vector<std::string> absent;  // keys that must read as absent afterwards
    } cases[] = {
        {"value", "UPDATE entries SET value = '99999' WHERE key = 'pointsX'", {"pointsX"}},
        {"digest",
         "UPDATE entries SET digest = lower(hex(randomblob(64))) WHERE key = 'adsViewed'",
         {"adsViewed"}},
        {"row copied onto another key",
         "UPDATE entries SET (value, digest) = (SELECT value, digest FROM entries WHERE key = 'adsViewed') "
         "WHERE key = 'runningOffline'",
         {"runningOffline"}},
        {"key renamed", "UPDATE entries SET key = 'pointsY' WHERE key = 'pointsX'", {"pointsX", "pointsY"}},
        {"value not JSON", "UPDATE entries SET value = '{' WHERE key = 'KVGname'", {"KVGname"}},
    };
    const std::vector<std::pair<std::string, json>> saved = {
        {"pointsX", 4712.25}, {"adsViewed", 2}, {"runningOffline", 0}, {"KVGname", "Kage"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        ASSERT_TRUE(open()->setMany(saved));
        kz_test::sql(path, c.edit);
        auto store = open();
        EXPECT_TRUE(store->movedAsidePath().empty());
        EXPECT_EQ(store->verify(), 1);
        for (const std::string& key : c.absent) EXPECT_FALSE(store->get(key)) << key;
        for (const auto& [key, value] : saved) {
            if (std::find(c.absent.begin(), c.absent.end(), key) == c.absent.end()) {
                EXPECT_EQ(store->get(key), value) << key;
            }
        }
        // The spoiled entry is simply written anew by the next save.
        ASSERT_TRUE(store->set(c.absent[0], 7));
        EXPECT_EQ(open()->get(c.absent[0]), 7);
    }
}

TEST_F(StoreTest, WrongIntegrityKeyReadsEverythingAsAbsent) {
    ASSERT_TRUE(open()->setMany({{"pointsX", 4711.5}, {"KVGname", "Kage"}, {"version", 1}}));
    auto store = open("otherKey12345");
    EXPECT_FALSE(store->get("pointsX"));
    EXPECT_FALSE(store->get("KVGname"));
    EXPECT_FALSE(store->get("version"));
    EXPECT_EQ(store->verify(), 3);
    EXPECT_EQ(open()->get("pointsX"), 4711.5);
}

TEST_F(StoreTest, ValuesWithoutJsonFormAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const json refused[] = {nan,
                            inf,
                            -inf,
                            json{{"a", nan}},
                            json::array({1, -inf}),
                            "\xff\xfe not UTF-8",
                            "overlong \xc0\xaf",
                            "overlong \xe0\x9f\xbf",
                            "surrogate \xed\xa0\x80",
                            "past U+10FFFF \xf4\x90\x80\x80",
                            "cut short \xe2\x82",
                            "\x80 stray",
                            json{{"key \xff", 1}},
                            json::array({"ok", "\xf8\x88\x80\x80\x80"})};
    auto store = open();
    ASSERT_TRUE(store->setMany({{"pointsX", 4711.5}, {"KVGname", "Kage"}}));
    for (const json& bad : refused) {
        EXPECT_FALSE(store->set("pointsX", bad));
        // One bad value spoils the whole batch, also the good keys before it.
        EXPECT_FALSE(store->setMany({{"KVGname", "Other"}, {"pointsX", bad}}));
    }
    EXPECT_EQ(store->get("pointsX"), 4711.5);
    EXPECT_EQ(store->get("KVGname"), "Kage");
    auto reopened = open();
    EXPECT_EQ(reopened->get("pointsX"), 4711.5);
    EXPECT_EQ(reopened->get("KVGname"), "Kage");
}

// A row that the database itself refuses midway rolls back the rows before it.
TEST_F(StoreTest, SetManyLandsWholeOrNotAtAll) {
    ASSERT_TRUE(open()->setMany({{"a", 1}, {"c", 3}}));
    kz_test::sql(path,
                 "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'b' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        auto store = open();
        EXPECT_FALSE(store->setMany({{"a", 10}, {"b", 20}, {"c", 30}}));
        EXPECT_EQ(store->get("a"), 1);
        EXPECT_FALSE(store->get("b"));
        EXPECT_EQ(store->get("c"), 3);
    }
    auto store = open();
    EXPECT_EQ(store->get("a"), 1);
    EXPECT_EQ(store->get("c"), 3);
    // The store stays usable after a failed batch.
    EXPECT_TRUE(store->setMany({{"a", 11}, {"c", 33}}));
    EXPECT_FALSE(store->setMany({{"a", 12}, {"b", 22}}));
    EXPECT_TRUE(store->set("c", 34));
    store = open();
    EXPECT_EQ(store->get("a"), 11);
    EXPECT_EQ(store->get("c"), 34);
}

TEST_F(StoreTest, StoreOutOfReachFailsWritesQuietly) {
    auto store = KeyValueStore::open(dir.file("missing-folder/settings-2"), kKey);
    EXPECT_FALSE(store->get("version"));
    EXPECT_FALSE(store->set("version", 1));
    EXPECT_FALSE(store->setMany({{"version", 1}}));
    EXPECT_FALSE(store->save());
    EXPECT_FALSE(store->get("version"));
    EXPECT_TRUE(store->movedAsidePath().empty());
}

}  // namespace
