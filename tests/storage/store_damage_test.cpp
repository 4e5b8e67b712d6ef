// Files that are not a store, or a damaged one: kept aside untouched, and a new store in their place.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/storage/store.h"
#include "sql_support.h"
#include "temp_dir.h"

namespace {

using engine::KeyValueStore;
using nlohmann::json;

// Puts unusable files at a store's path, opens a store there, and checks two outcomes: the old
// bytes survive under a new name, and an empty, working store answers at the old path. The
// parameterized test runs one sequence over noise, plain text, damaged stores and a valid SQLite
// file with a foreign table. Two further tests cover journal files and repeated damage. The
// original bytes must be known before the open, since the open moves them.
constexpr const char* kKey = "testKey123456";

// A fixed seed gives the same bytes on each call, so a test can regenerate the expected content
// instead of keeping it.
std::string randomBytes(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// A healthy store of many entries, closed, so that its file holds every page.
void writeGoodStore(const std::string& path) {
    // 400 values of 200 characters come to 80000 bytes, so the file spans many pages and both
    // halving it and overwriting its second page hit real content.
    std::vector<std::pair<std::string, json>> entries;
    for (int i = 0; i < 400; ++i) entries.emplace_back("key" + std::to_string(i), std::string(200, 'x'));
    // The temporary store is destroyed at the end of this statement, which closes the file before
    // the caller damages it.
    ASSERT_TRUE(KeyValueStore::open(path, kKey)->setMany(entries));
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
};

class StoreDamageTest : public ::testing::TestWithParam<Damage> {
  protected:
    kz_test::TempDir dir;
    // Initialized from dir, so it must stay declared after it.
    std::string path = dir.file("settings-2");
};

TEST_P(StoreDamageTest, KeptAsideAndReplacedByAnEmptyStore) {
    GetParam().make(path);
    const std::string before = kz_test::readBytes(path);

    auto store = KeyValueStore::open(path, kKey);
    const std::string aside = store->movedAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(std::filesystem::path(aside).parent_path(), dir.path());
    // rfind with position 0 can match only at the start, making this a prefix test; the rest of
    // the name is left open.
    EXPECT_EQ(std::filesystem::path(aside).filename().string().rfind("settings-2.corrupt-", 0), 0u) << aside;
    EXPECT_TRUE(kz_test::readBytes(aside) == before) << "the kept file was changed";
    // The truncated and overwritten stores did hold key1, so its absence shows that nothing was
    // carried over.
    EXPECT_FALSE(store->get("key1"));

    ASSERT_TRUE(store->set("version", 1));
    store.reset();
    auto reopened = KeyValueStore::open(path, kKey);
    EXPECT_TRUE(reopened->movedAsidePath().empty());
    EXPECT_EQ(reopened->get("version"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamageTest,
    ::testing::Values(
        Damage{"randomBytes", [](const std::string& p) { kz_test::writeBytes(p, randomBytes(65536, 1)); }},
        Damage{"text", [](const std::string& p) { kz_test::writeBytes(p, "{\"pointsX\": 4711}\n"); }},
        Damage{"truncated",
               [](const std::string& p) {
                   writeGoodStore(p);
                   std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
               }},
        Damage{"pageOverwritten",
               [](const std::string& p) {
                   writeGoodStore(p);
                   std::string bytes = kz_test::readBytes(p);
                   const std::string noise = randomBytes(4096, 2);
                   // Replaces bytes 4096 to 8191 with equally many, so the file's size stays the
                   // same and only content is wrong.
                   bytes.replace(4096, noise.size(), noise);  // the whole second page
                   kz_test::writeBytes(p, bytes);
               }},
        Damage{
            "foreignEntriesTable",
            [](const std::string& p) { kz_test::sql(p, "CREATE TABLE entries(key INTEGER, blob BLOB)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreDamage, JournalFilesGoAsideWithTheirDatabase) {
    kz_test::TempDir dir;
    const std::string path = dir.file("settings-2");
    const std::string wal = randomBytes(5000, 3);
    kz_test::writeBytes(path, randomBytes(8192, 4));
    kz_test::writeBytes(path + "-wal", wal);
    kz_test::writeBytes(path + "-shm", randomBytes(32768, 5));

    auto store = KeyValueStore::open(path, kKey);
    const std::string aside = store->movedAsidePath();
    ASSERT_FALSE(aside.empty());
    // The suffix follows the new name, because SQLite finds a database's journal by that pairing.
    EXPECT_TRUE(kz_test::readBytes(aside + "-wal") == wal);
    EXPECT_TRUE(std::filesystem::exists(aside + "-shm"));
    ASSERT_TRUE(store->set("version", 1));
    EXPECT_EQ(KeyValueStore::open(path, kKey)->get("version"), 1);
}

// Two damaged files within the same second must not overwrite each other's kept copy.
TEST(StoreDamage, EachDamagedFileGetsItsOwnName) {
    kz_test::TempDir dir;
    const std::string path = dir.file("settings-2");
    std::vector<std::string> asides;
    for (unsigned i = 0; i < 3; ++i) {
        kz_test::writeBytes(path, randomBytes(1000, 10 + i));
        asides.push_back(KeyValueStore::open(path, kKey)->movedAsidePath());
    }
    // Compared only after all three opens, so a later copy landing on an earlier name would show
    // up here.
    for (unsigned i = 0; i < 3; ++i) {
        ASSERT_FALSE(asides[i].empty());
        EXPECT_TRUE(kz_test::readBytes(asides[i]) == randomBytes(1000, 10 + i)) << asides[i];
    }
}

}  // namespace
