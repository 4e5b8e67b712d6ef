// A store whose folder takes no writes for a while, and things at its path that are no store file:
// what was saved stays readable and whole, and writing resumes once the disk lets it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/store.h"
#include "faulty_folder.h"
#include "sql_support.h"
#include "temp_dir.h"

namespace {

using engine::KeyValueStore;
using kz_test::DiskFault;
using nlohmann::json;

constexpr const char* kKey = "testKey123456";

const std::vector<std::pair<std::string, json>> saved = {
    {"pointsX", 4712.25}, {"KVGname", "Kage"}, {"fbrequests", json{{"100001", true}}}, {"version", 1}};

using Fault = kz_test::NamedFault;

class StoreFaultTest : public ::testing::TestWithParam<Fault> {
  protected:
    kz_test::TempDir dir;
    std::string path = dir.file("settings-2");
    kz_test::FaultyFolder disk{dir.path().string()};
};

TEST_P(StoreFaultTest, SavedProgressReadsAndWritingResumesOnceTheDiskAllows) {
    ASSERT_TRUE(KeyValueStore::open(path, kKey)->setMany(saved));
    const std::string before = kz_test::readBytes(path);

    disk.set(GetParam().fault);
    auto store = KeyValueStore::open(path, kKey);
    EXPECT_TRUE(store->movedAsidePath().empty());
    for (const auto& [key, value] : saved) EXPECT_EQ(store->get(key), value) << key;
    EXPECT_FALSE(store->save());
    EXPECT_FALSE(store->setMany({{"pointsX", 5000.5}, {"KVGname", "Kage"}}));
    EXPECT_FALSE(store->set("adsViewed", 1));
    EXPECT_EQ(store->get("pointsX"), 4712.25);  // what the file holds, not what failed to land
    EXPECT_GT(disk.refusedCalls(), 0);

    disk.set(DiskFault::none);
    EXPECT_TRUE(kz_test::readBytes(path) == before) << "the file changed while it could not be written";
    EXPECT_TRUE(store->setMany({{"pointsX", 5000.5}, {"KVGname", "Kage"}}));
    EXPECT_TRUE(store->save());
    store.reset();

    auto reopened = KeyValueStore::open(path, kKey);
    EXPECT_EQ(reopened->get("pointsX"), 5000.5);
    EXPECT_EQ(reopened->get("fbrequests"), saved[2].second);
    EXPECT_FALSE(reopened->get("adsViewed"));
    EXPECT_EQ(reopened->verify(), 0);
}

// No store yet, and the folder takes no new file: an empty store, and the file made later.
TEST_P(StoreFaultTest, FirstLaunchMakesTheFileOnceTheDiskAllows) {
    disk.set(GetParam().fault);
    auto store = KeyValueStore::open(path, kKey);
    EXPECT_FALSE(store->get("version"));
    EXPECT_FALSE(store->set("version", 1));
    EXPECT_FALSE(store->save());

    disk.set(DiskFault::none);
    EXPECT_TRUE(store->set("version", 1));
    store.reset();
    EXPECT_EQ(KeyValueStore::open(path, kKey)->get("version"), 1);
}

INSTANTIATE_TEST_SUITE_P(Disks, StoreFaultTest, ::testing::ValuesIn(kz_test::writeFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The disk fills up while the store is open for writing.
TEST(StoreFault, AFullDiskLeavesTheFileAsItWasAndWritingResumesLater) {
    kz_test::TempDir dir;
    const std::string path = dir.file("settings-2");
    kz_test::FaultyFolder disk(dir.path().string());
    auto store = KeyValueStore::open(path, kKey);
    ASSERT_TRUE(store->setMany(saved));

    disk.set(DiskFault::full);
    EXPECT_FALSE(store->setMany({{"pointsX", 6000.75}, {"adsViewed", 2}}));
    EXPECT_EQ(store->get("pointsX"), 4712.25);
    EXPECT_FALSE(store->get("adsViewed"));

    disk.set(DiskFault::none);
    // The same values again: the failed write must not count as written.
    EXPECT_TRUE(store->setMany({{"pointsX", 6000.75}, {"adsViewed", 2}}));
    store.reset();
    auto reopened = KeyValueStore::open(path, kKey);
    EXPECT_EQ(reopened->get("pointsX"), 6000.75);
    EXPECT_EQ(reopened->get("adsViewed"), 2);
}

// A file that cannot even be read may hold progress: it is never written over, also once it
// becomes readable again, since the running game did not start from it.
TEST(StoreFault, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    kz_test::TempDir dir;
    const std::string path = dir.file("settings-2");
    ASSERT_TRUE(KeyValueStore::open(path, kKey)->setMany(saved));
    const std::string before = kz_test::readBytes(path);
    kz_test::FaultyFolder disk(dir.path().string());

    disk.set(DiskFault::unreadable);
    auto store = KeyValueStore::open(path, kKey);
    EXPECT_FALSE(store->get("pointsX"));
    EXPECT_TRUE(store->movedAsidePath().empty());
    disk.set(DiskFault::none);
    EXPECT_FALSE(store->set("pointsX", 0));
    EXPECT_FALSE(store->save());
    store.reset();
    EXPECT_TRUE(kz_test::readBytes(path) == before);
    EXPECT_EQ(KeyValueStore::open(path, kKey)->get("pointsX"), 4712.25);
}

// Something at the store's path that is no file at all is kept aside like a damaged file.
TEST(StoreFault, AFolderAtTheStorePathIsMovedAsideAndAStoreTakesItsPlace) {
    kz_test::TempDir dir;
    const std::string path = dir.file("settings-2");
    std::filesystem::create_directory(path);
    kz_test::writeBytes(path + "/inside", "kept");

    auto store = KeyValueStore::open(path, kKey);
    const std::string aside = store->movedAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(std::filesystem::path(aside).filename().string().rfind("settings-2.corrupt-", 0), 0u) << aside;
    EXPECT_EQ(kz_test::readBytes(aside + "/inside"), "kept");
    ASSERT_TRUE(store->set("version", 1));
    store.reset();
    auto reopened = KeyValueStore::open(path, kKey);
    EXPECT_TRUE(reopened->movedAsidePath().empty());
    EXPECT_EQ(reopened->get("version"), 1);
}

// A save writes only the entries whose text changed: the others keep their rows untouched.
TEST(StoreWrites, UnchangedEntriesAreNotWrittenAgain) {
    kz_test::TempDir dir;
    const std::string path = dir.file("settings-2");
    auto store = KeyValueStore::open(path, kKey);
    ASSERT_TRUE(store->setMany(saved));
    const auto rowOf = [&](const char* key) {
        return kz_test::sql(path, std::string("SELECT rowid FROM entries WHERE key = '") + key + "'");
    };
    const std::string friendsRow = rowOf("fbrequests"), pointsRow = rowOf("pointsX");

    ASSERT_TRUE(store->setMany({{"pointsX", 4713.5}, {"fbrequests", json{{"100001", true}}}}));
    EXPECT_EQ(rowOf("fbrequests"), friendsRow);
    EXPECT_NE(rowOf("pointsX"), pointsRow);
    // 1 and 1.0 read back differently, so they count as a change.
    ASSERT_TRUE(store->set("version", 1.0));
    EXPECT_TRUE(KeyValueStore::open(path, kKey)->get("version")->is_number_float());

    // An entry spoiled behind the store's back is written anew by a save of the same value.
    store.reset();
    kz_test::sql(path, "UPDATE entries SET digest = 'x' WHERE key = 'KVGname'");
    store = KeyValueStore::open(path, kKey);
    ASSERT_TRUE(store->set("KVGname", "Kage"));
    store.reset();
    EXPECT_EQ(KeyValueStore::open(path, kKey)->get("KVGname"), "Kage");
}

}  // namespace
