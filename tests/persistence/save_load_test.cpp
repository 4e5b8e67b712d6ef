// Saving and restoring the game through the real store in a temp folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "config/build_settings.h"
#include "core/game.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "platform/headless/headless_platform.h"

namespace {

// Transactions committed to a store's file since its write-ahead log last started over, read the way
// SQLite lays the log out: the frames of the log's current generation (the header's salts) whose
// "database size after commit" field is set end a transaction each.
int committedTransactions(const std::string& path) {
    std::ifstream file(path + "-wal", std::ios::binary);
    const std::vector<unsigned char> wal((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
    auto word = [&wal](std::size_t at) {
        return std::uint32_t(wal[at]) << 24 | std::uint32_t(wal[at + 1]) << 16 |
               std::uint32_t(wal[at + 2]) << 8 | std::uint32_t(wal[at + 3]);
    };
    if (wal.size() < 32) return 0;
    const std::size_t pageSize = word(8) == 1 ? 65536 : word(8);
    int commits = 0;
    for (std::size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
        if (word(at + 8) != word(16) || word(at + 12) != word(20)) break;  // left from an older generation
        commits += word(at + 4) != 0;
    }
    return commits;
}

class SaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("kenzuli-save-" + std::to_string(rd()));
        std::filesystem::create_directories(folder);
        path = (folder / "settings-2").string();
        platform::HeadlessPlatform::Options o;
        o.userDataFolder = folder.string() + "/";
        platform = std::make_unique<platform::HeadlessPlatform>(o);
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(folder);
    }
    core::Game& launch() {
        game = std::make_unique<core::Game>(*platform);
        game->store = persistence::openStore(path, config::storeIntegrityKey);
        persistence::loadGame(*game);
        return *game;
    }
    std::filesystem::path folder;
    std::string path;
    std::unique_ptr<platform::HeadlessPlatform> platform;
    std::unique_ptr<core::Game> game;
};

TEST_F(SaveLoadTest, FirstLaunchIsANewGameAndTheStoreHoldsOnlyTheVersion) {
    auto& g = launch();
    EXPECT_EQ(model::decodeValue(g.points), 0);
    EXPECT_NE(g.points, 0);
    EXPECT_TRUE(g.buildings.empty());
    EXPECT_EQ(g.adsViewed, 0);
    EXPECT_TRUE(g.facebookRequests.empty());
    EXPECT_EQ(g.KVGname, "");
    EXPECT_EQ(g.runningOffline, 0);
    EXPECT_EQ(g.store->get("version"), 1);
    for (const char* key : {"pointsX", "adsViewed", "buildings5", "fbrequests", "KVGname", "runningOffline"})
        EXPECT_FALSE(g.store->get(key).has_value()) << key;
}

TEST_F(SaveLoadTest, ExistingVersionIsKept) {
    {
        auto store = persistence::openStore(path, config::storeIntegrityKey);
        store->set("version", 7);
    }
    auto& g = launch();
    EXPECT_EQ(g.store->get("version"), 7);
}

TEST_F(SaveLoadTest, SaveAndNewLaunchRestoreEveryValueBitForBit) {
    auto& g = launch();
    g.points = model::encodeValue(123456.78);
    model::setStructureLevel(g.buildings, "Student", 3);
    model::setStructureLevel(g.buildings, "Star", 2);
    g.buildings["Retired Entry"] = model::encodeValue(4);
    g.adsViewed = 12;
    g.facebookRequests["0115"] = true;
    g.KVGname = "Shadow_7";
    g.runningOffline = model::encodeValue(1'700'000'123);
    const double points = g.points, offline = g.runningOffline;
    const auto buildings = g.buildings;
    persistence::saveGame(g);

    auto& again = launch();
    EXPECT_EQ(again.points, points);
    EXPECT_EQ(model::decodeValue(again.points), 123456.78);
    EXPECT_EQ(again.buildings, buildings);
    EXPECT_EQ(again.adsViewed, 12);
    EXPECT_EQ(again.facebookRequests, (std::map<std::string, bool>{{"0115", true}}));
    EXPECT_EQ(again.KVGname, "Shadow_7");
    EXPECT_EQ(again.runningOffline, offline);
}

TEST_F(SaveLoadTest, EverySaveIsOneTransaction) {
    auto& g = launch();
    const int before = committedTransactions(path);
    ASSERT_GT(before, 0);  // opening wrote "version"; the store keeps a write-ahead log
    g.points = model::encodeValue(42);
    persistence::saveGame(g);
    EXPECT_EQ(committedTransactions(path), before + 1);
    persistence::saveGame(g);
    EXPECT_EQ(committedTransactions(path), before + 2);
}

TEST_F(SaveLoadTest, BuildingsTextThatDoesNotParseGivesAnEmptyMapAndKeepsTheRest) {
    {
        auto store = persistence::openStore(path, config::storeIntegrityKey);
        store->set("pointsX", model::encodeValue(50));
        store->set("buildings5", "{not json");
        store->set("KVGname", "Kage");
    }
    auto& g = launch();
    EXPECT_TRUE(g.buildings.empty());
    EXPECT_EQ(model::decodeValue(g.points), 50);
    EXPECT_EQ(g.KVGname, "Kage");
}

TEST_F(SaveLoadTest, ValuesOfTheWrongFormReadAsAbsent) {
    {
        auto store = persistence::openStore(path, config::storeIntegrityKey);
        store->set("pointsX", "lots");
        store->set("adsViewed", nlohmann::json::array());
        store->set("KVGname", 0);
        store->set("fbrequests", "x");
    }
    auto& g = launch();
    EXPECT_EQ(model::decodeValue(g.points), 0);
    EXPECT_EQ(g.adsViewed, 0);
    EXPECT_EQ(g.KVGname, "");
    EXPECT_TRUE(g.facebookRequests.empty());
}

}  // namespace
