// Saving and restoring the game through the real store in a temp folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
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
    g.points = model::encodeValue(43);
    g.facebookRequests["100000000000001"] = true;
    persistence::saveGame(g);
    EXPECT_EQ(committedTransactions(path), before + 2);
    // A save that finds nothing changed writes nothing at all.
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

// Each way the friends map changes reaches the next launch, though a save without a change
// leaves the stored map alone.
TEST_F(SaveLoadTest, FriendsReachTheStoreWheneverTheyChanged) {
    using Friends = std::map<std::string, bool>;
    struct Step {
        const char* name;
        std::function<void(model::RewardedFriends&)> change;
        Friends expected;
    } steps[] = {
        {"one rewarded", [](auto& f) { f["100000000000001"] = true; }, {{"100000000000001", true}}},
        {"nothing", [](auto&) {}, {{"100000000000001", true}}},
        {"another",
         [](auto& f) { f["100000000000002"] = true; },
         {{"100000000000001", true}, {"100000000000002", true}}},
        {"replaced",
         [](auto& f) {
             f = Friends{{"7", true}};
         },
         {{"7", true}}},
        {"copied over",
         [](auto& f) {
             f = model::RewardedFriends(Friends{{"8", true}});
         },
         {{"8", true}}},
        {"ids that need escaping",
         [](auto& f) {
             f = Friends{{"a\"b\\c\n", true}, {"\xc3\xa9", false}};
         },
         {{"a\"b\\c\n", true}, {"\xc3\xa9", false}}},
        {"reset", [](auto& f) { f.clear(); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        auto& g = launch();
        persistence::saveGame(g);  // the first save of a launch writes them, changed or not
        step.change(g.facebookRequests);
        g.points = model::encodeValue(g.facebookRequests.size());
        persistence::saveGame(g);
        auto& again = launch();
        EXPECT_EQ(again.facebookRequests, step.expected);
        EXPECT_EQ(model::decodeValue(again.points), static_cast<double>(step.expected.size()));
    }
}

// What a run left under way in a partner transfer goes back to the balance at the next start; a
// store from before transfers were saved, or a record of the wrong form, loads as the balance alone.
TEST_F(SaveLoadTest, TransfersLeftUnderWayAreGivenBackAtTheStart) {
    using nlohmann::json;
    const double ten = model::encodeValue(10.5), two = model::encodeValue(2.25);
    struct Case {
        const char* what;
        std::optional<json> saved;  // under "partnerTransfers"; nothing: no such key
        double balance;
    };
    const Case cases[] = {
        {"older store without the key", std::nullopt, 50},
        {"none under way", json::array(), 50},
        {"alert still open", json::array({{{"taken", ten}, {"stage", "request shown"}}}), 60.5},
        {"user check sent", json::array({{{"taken", ten}, {"stage", "user check sent"}}}), 60.5},
        {"points sent, never answered", json::array({{{"taken", ten}, {"stage", "points sent"}}}), 60.5},
        {"two at once",
         json::array(
             {{{"taken", ten}, {"stage", "points sent"}}, {{"taken", two}, {"stage", "request shown"}}}),
         62.75},
        {"not a list", json("lots"), 50},
        {"entries of the wrong form",
         json::array({json("x"), {{"taken", "lots"}}, {{"stage", "points sent"}}}), 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            auto store = persistence::openStore(path, config::storeIntegrityKey);
            store->set("pointsX", model::encodeValue(50));
            if (c.saved) store->set("partnerTransfers", *c.saved);
        }
        auto& g = launch();
        EXPECT_DOUBLE_EQ(model::decodeValue(g.points), c.balance);
        persistence::saveGame(g);
        EXPECT_EQ(g.store->get("partnerTransfers"), json::array());  // settled by the first save
        EXPECT_DOUBLE_EQ(model::decodeValue(launch().points), c.balance);
    }
}

}  // namespace
