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
#include "saved_game_fixture.h"
#include "storage/sql_support.h"
#include "support/test_platform.h"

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

class SaveLoadTest : public kz_test::SavedGameFixture {};

TEST_F(SaveLoadTest, FirstLaunchIsANewGameAndTheStoreHoldsOnlyTheVersion) {
    auto& g = launch();
    EXPECT_EQ(model::decodeValue(g.points), 0);
    EXPECT_NE(g.points.stored(), 0);
    EXPECT_TRUE(g.buildings.empty());
    EXPECT_EQ(g.adsViewed, 0);
    EXPECT_TRUE(g.facebookRequests.empty());
    EXPECT_EQ(g.KVGname, "");
    EXPECT_EQ(g.runningOffline, std::nullopt);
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
    g.buildings.insert_or_assign("Retired Entry", model::encodeValue(4));
    g.adsViewed = 12;
    g.facebookRequests["0115"] = true;
    g.KVGname = "Shadow_7";
    g.runningOffline = model::encodeValue(1'700'000'123);
    const model::Scrambled points = g.points;
    const auto offline = g.runningOffline;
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
        store->set("pointsX", model::encodeValue(50).stored());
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

// The suspension marker is saved as the plain 0 when there is none; any other number is a marker,
// taken as it stands and saved back the same.
TEST_F(SaveLoadTest, AStoredZeroIsNoMarkerAndAnyOtherNumberIsOne) {
    using nlohmann::json;
    const double marker = model::encodeValue(1'700'000'000).stored();
    struct Case {
        const char* what;
        std::optional<json> stored;    // under "runningOffline"; nothing: no such key
        std::optional<double> loaded;  // the marker's stored number; nothing: no marker
        json savedAgain;               // what the next save writes
    };
    const Case cases[] = {
        {"no key", std::nullopt, std::nullopt, 0.0},
        {"the plain 0", 0.0, std::nullopt, 0.0},
        {"a whole 0", 0, std::nullopt, 0.0},
        {"a scrambled time", marker, marker, marker},
        {"a number the game never makes", 5.0, 5.0, 5.0},
        {"not a number", "soon", std::nullopt, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        if (c.stored)
            persistence::openStore(path, config::storeIntegrityKey)->set("runningOffline", *c.stored);
        auto& g = launch();
        ASSERT_EQ(g.runningOffline.has_value(), c.loaded.has_value());
        if (c.loaded) {
            EXPECT_EQ(g.runningOffline->stored(), *c.loaded);
        }
        ASSERT_TRUE(persistence::saveNow(g));
        EXPECT_EQ(g.store->get("runningOffline"), c.savedAgain);
    }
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

// What a run left under way in a partner transfer before its points request left goes back to the
// balance at the next start; one whose points request had left stays out, unknown, for the partner
// to be asked. A store from before transfers were saved, or a record of the wrong form, loads as the
// balance alone; a record of an older version, which names no character, goes back as it always did.
TEST_F(SaveLoadTest, TransfersLeftUnderWayAreSettledAtTheStart) {
    using nlohmann::json;
    const double ten = model::encodeValue(10.5).stored(), two = model::encodeValue(2.25).stored(),
                 one = model::encodeValue(1.25).stored();
    const json unknownTwo = {
        {"taken", two}, {"stage", "points sent"}, {"name", "Kage"}, {"curReps", "7"}, {"sentAt", 1700000000}};
    struct Case {
        const char* what;
        std::optional<json> saved;  // under "partnerTransfers"; nothing: no such key
        double balance;
        std::vector<double> unknown;  // amounts that stay out, oldest first
    };
    const Case cases[] = {
        {"older store without the key", std::nullopt, 50, {}},
        {"none under way", json::array(), 50, {}},
        {"alert still open",
         json::array({{{"taken", ten}, {"stage", "request shown"}, {"name", "Kage"}}}),
         60.5,
         {}},
        {"user check sent",
         json::array({{{"taken", ten}, {"stage", "user check sent"}, {"name", "Kage"}}}),
         60.5,
         {}},
        {"points sent", json::array({unknownTwo}), 50, {2.25}},
        {"unknown",
         json::array({{{"taken", ten}, {"stage", "unknown"}, {"name", "Kage"}, {"curReps", ""}}}),
         50,
         {10.5}},
        {"points sent, an older version's record",
         json::array({{{"taken", ten}, {"stage", "points sent"}}}),
         60.5,
         {}},
        {"one unknown, one waiting behind it",
         json::array({unknownTwo, {{"taken", ten}, {"stage", "request shown"}, {"name", "Kage"}}}),
         60.5,
         {2.25}},
        {"not a list", json("lots"), 50, {}},
        {"entries of the wrong form",
         json::array({json("x"), {{"taken", "lots"}}, {{"stage", "points sent"}}}),
         50,
         {}},
        // One that cannot be read stops nothing: every entry after it is still settled.
        {"the wrong form first, then good ones",
         json::array({json("x"),
                      {{"taken", ten}, {"stage", "user check sent"}, {"name", "Kage"}},
                      {{"taken", nullptr}, {"stage", "points sent"}},
                      unknownTwo,
                      json::array({1}),
                      {{"taken", one}, {"stage", "request shown"}, {"name", "Kage"}}}),
         61.75,
         {2.25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            auto store = persistence::openStore(path, config::storeIntegrityKey);
            store->set("pointsX", model::encodeValue(50).stored());
            if (c.saved) store->set("partnerTransfers", *c.saved);
        }
        auto& g = launch();
        EXPECT_DOUBLE_EQ(model::decodeValue(g.points), c.balance);
        std::vector<double> unknown;
        if (g.partner)
            for (const auto& t : g.partner->transfersUnderWay) {
                EXPECT_EQ(t->stage, core::TransferStage::Unknown);
                unknown.push_back(model::decodeValue(t->taken));
            }
        EXPECT_EQ(unknown, c.unknown);
        persistence::saveGame(g);
        // Settled by the first save: only what stays unknown is stored again, as it was.
        const auto stored = g.store->get("partnerTransfers").value_or(json());
        ASSERT_EQ(stored.size(), c.unknown.size()) << stored;
        for (const auto& record : stored) EXPECT_EQ(record.value("stage", ""), "unknown");
        EXPECT_DOUBLE_EQ(model::decodeValue(launch().points), c.balance);  // given back once only
    }
}

// A row of an earlier save put back in the file, with its own valid digest, reads as absent: the
// transfer it recorded is not paid again, nor the marker, nor does any value come back from then.
TEST_F(SaveLoadTest, ARowOfAnEarlierSaveIsRefused) {
    using nlohmann::json;
    const auto row = [&](const std::string& key) {
        return std::pair{kz_test::sql(path, "SELECT value FROM entries WHERE key = '" + key + "'"),
                         kz_test::sql(path, "SELECT digest FROM entries WHERE key = '" + key + "'")};
    };
    for (const char* key : {"pointsX", "adsViewed", "buildings5", "fbrequests", "KVGname", "runningOffline",
                            "partnerTransfers"}) {
        SCOPED_TRACE(key);
        game.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {  // Then: a transfer of 4.00 under way, a suspension marker, a friend, a name.
            auto& g = launch();
            g.points = model::encodeValue(100);
            g.adsViewed = 3;
            model::setStructureLevel(g.buildings, "Student", 2);
            g.facebookRequests["100000000000001"] = true;
            g.KVGname = "Kage";
            g.runningOffline = model::encodeValue(1'700'000'000);
            g.partner = std::make_unique<core::PartnerState>();
            g.partner->transfersUnderWay.push_back(std::make_shared<core::TransferUnderWay>(
                core::TransferUnderWay{model::encodeValue(4), core::TransferStage::UserCheckSent}));
            persistence::saveGame(g);
        }
        const auto old = row(key);
        {  // Now: the transfer settled, the marker paid, everything moved on.
            auto& g = launch();
            EXPECT_DOUBLE_EQ(model::decodeValue(g.points), 104);
            g.points = model::encodeValue(200);
            g.adsViewed = 4;
            model::setStructureLevel(g.buildings, "Student", 3);
            g.facebookRequests["100000000000002"] = true;
            g.KVGname = "Ronin";
            g.runningOffline.reset();
            persistence::saveGame(g);
        }
        kz_test::sql(path, "UPDATE entries SET value = '" + old.first + "', digest = '" + old.second +
                               "' WHERE key = '" + key + "'");
        auto& g = launch();
        const std::string k = key;
        EXPECT_DOUBLE_EQ(model::decodeValue(g.points),
                         k == "pointsX" ? 0 : 200);  // not 204: no transfer again
        EXPECT_EQ(g.adsViewed, k == "adsViewed" ? 0 : 4);
        EXPECT_EQ(model::structureLevel(g.buildings, "Student"), k == "buildings5" ? 0 : 3);
        EXPECT_EQ(g.facebookRequests.size(), k == "fbrequests" ? 0u : 2u);
        EXPECT_EQ(g.KVGname, k == "KVGname" ? "" : "Ronin");
        EXPECT_EQ(g.runningOffline, std::nullopt);
        EXPECT_FALSE(g.partner && !g.partner->transfersUnderWay.empty());
        EXPECT_EQ(g.store->verify(), 1);
    }
}

}  // namespace
