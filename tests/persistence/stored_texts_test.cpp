// The saved state's texts, row by row as the store's file holds them, for a few states of the game:
// a save reads the same from one version to the next, and a save of an older version loads and is
// written back as the same numbers. The scrambled values depend on the build's offset: these are
// the texts of the development settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/build_settings.h"
#include "core/game.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "saved_game_fixture.h"
#include "storage/sql_support.h"

namespace {

constexpr double developmentOffset = 4711;

class StoredTextsTest : public kz_test::SavedGameFixture {
  protected:
    // Every row but the seal, "key=text" a line, in key order.
    std::string rows() const {
        return kz_test::sql(path,
                            "SELECT group_concat(key || '=' || value, char(10)) FROM "
                            "(SELECT key, value FROM entries WHERE key <> 'storeSeal' ORDER BY key)");
    }
};

TEST_F(StoredTextsTest, SavedStatesReadAsTheyAlwaysHave) {
    if (config::scramblerOffset != developmentOffset) GTEST_SKIP() << "texts of the development offset";
    struct Case {
        const char* what;
        std::function<void(core::Game&)> play;  // on a first launch, before the save
        const char* texts;
    };
    const Case cases[] = {
        {"a new game", [](core::Game&) {},
         "KVGname=\"\"\n"
         "adsViewed=0.0\n"
         "buildings5=\"{}\"\n"
         "fbrequests={}\n"
         "partnerTransfers=[]\n"
         "pointsX=4779.636724863589\n"
         "runningOffline=0.0\n"
         "version=1"},
        {"a played game, suspended",
         [](core::Game& g) {
             g.points = model::encodeValue(123456.78);
             model::setStructureLevel(g.buildings, "Student", 3);
             model::setStructureLevel(g.buildings, "Star", 2);
             g.adsViewed = 12;
             g.facebookRequests["0115"] = true;
             g.KVGname = "Shadow_7";
             g.runningOffline = model::encodeValue(1'700'000'123);
         },
         "KVGname=\"Shadow_7\"\n"
         "adsViewed=12.0\n"
         "buildings5=\"{\\\"Star\\\":4779.651292777339,\\\"Student\\\":4779.6585755750875}\"\n"
         "fbrequests={\"0115\":true}\n"
         "partnerTransfers=[]\n"
         "pointsX=5069.005279290683\n"
         "runningOffline=45942.1148769955\n"
         "version=1"},
        {"a transfer whose points request left, a marker without a verified time",
         [](core::Game& g) {
             g.points = model::encodeValue(0.5);
             g.runningOffline = g.currentTime;
             g.partner = std::make_unique<core::PartnerState>();
             auto t =
                 std::make_shared<core::TransferUnderWay>(core::TransferUnderWay{model::encodeValue(60.5)});
             t->stage = core::TransferStage::Unknown;
             t->name = "Kage";
             t->curReps = "7";
             t->sentAt = 1'700'000'000;
             g.partner->transfersUnderWay.push_back(std::move(t));
         },
         "KVGname=\"\"\n"
         "adsViewed=0.0\n"
         "buildings5=\"{}\"\n"
         "fbrequests={}\n"
         "partnerTransfers=[{\"curReps\":\"7\",\"name\":\"Kage\",\"sentAt\":1700000000,\"stage\":\"unknown\","
         "\"taken\":4780.076045051812}]\n"
         "pointsX=4779.640367131885\n"
         "runningOffline=4779.636724863589\n"
         "version=1"},
        {"an older version's save, loaded",
         [](core::Game& g) {
             g.store->set("pointsX", 4800);
             g.store->set("buildings5", "{\"Ninja\":4713,\"Retired Entry\":4712.5}");
             g.store->set("runningOffline", 46000);
             g.store->set("adsViewed", 2);
             persistence::loadGame(g);
         },
         "KVGname=\"\"\n"
         "adsViewed=2.0\n"
         "buildings5=\"{\\\"Ninja\\\":4713.0,\\\"Retired Entry\\\":4712.5}\"\n"
         "fbrequests={}\n"
         "partnerTransfers=[]\n"
         "pointsX=4800.0\n"
         "runningOffline=46000.0\n"
         "version=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        c.play(launch());
        ASSERT_TRUE(persistence::saveNow(*game));
        EXPECT_EQ(rows(), c.texts);
        // Loaded and saved again, the same texts.
        launch();
        ASSERT_TRUE(persistence::saveNow(*game));
        EXPECT_EQ(rows(), c.texts);
    }
}

}  // namespace
