// The whole game over a store that cannot be written for a while (a read-only or full folder) and
// over a folder where the store's file should be: the player keeps their progress, is told once
// that it cannot be saved, and nothing more once saving works again.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "core/game.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "services/partner.h"
#include "storage/faulty_folder.h"
#include "support/game_fixture.h"
#include "toolkit/ui.h"

namespace {

using kz_test::DiskFault;
using testing_support::GameFixture;
using testing_support::GameOptions;

using Fault = kz_test::NamedFault;

constexpr const char* cannotStoreTransfer =
    "No points were sent: the game cannot save your progress right now (the device's storage is full or "
    "will not let it write), and a transfer must be saved before the points leave. Try again once the game "
    "can save.";

class SavingFixture : public GameFixture {
  protected:
    // A game played and saved: a balance, a structure, a rewarded friend.
    void playAndSave(double points) {
        std::random_device rd;
        GameOptions options;
        options.dataFolder =
            (std::filesystem::temp_directory_path() / ("kenzuli-saving-" + std::to_string(rd()))).string();
        disk.emplace(options.dataFolder);  // before the store opens: it must see every file of it
        startGame(options);
        game->points = model::encodeValue(points);
        model::setStructureLevel(game->buildings, "Student", 3);
        game->facebookRequests["100000000000001"] = true;
        persistence::saveGame(*game);
    }
    int savingAlerts() {
        int n = 0;
        for (const auto& alert : platform->ui().openAlerts()) n += alert.title == "Saving";
        return n;
    }
    void expectProgress(double points, std::size_t friends) {
        EXPECT_EQ(balance(), points);
        EXPECT_EQ(model::structureLevel(game->buildings, "Student"), 3);
        EXPECT_EQ(game->facebookRequests.size(), friends);
    }

    // The next launch meets the fault: the running game is closed first.
    void restartWith(DiskFault fault) {
        game.reset();
        disk->set(fault);
        restart();
    }

    std::optional<kz_test::FaultyFolder> disk;
};

class SavingFaultTest : public SavingFixture, public ::testing::WithParamInterface<Fault> {};

TEST_P(SavingFaultTest, ProgressIsShownTheFaultSaidOnceAndSavingResumes) {
    playAndSave(1234.5);
    restartWith(GetParam().fault);
    expectProgress(1234.5, 1);
    EXPECT_EQ(savingAlerts(), 1);
    EXPECT_EQ(lastAlert(),
              "Saving: Your progress cannot be saved: the device's storage is full or will not let the game "
              "write. Play on; the game saves again as soon as it can.");
    screenshot("saving-alert");
    closeAlerts();

    // Play goes on; each save tries again and fails without a word more.
    game->points = model::encodeValue(2000.25);
    game->facebookRequests["100000000000002"] = true;
    for (int i = 0; i < 3; ++i) persistence::saveGame(*game);
    advance(20000);  // the periodic save of the tick among them
    EXPECT_EQ(savingAlerts(), 0);
    const double earned = balance();
    EXPECT_GT(earned, 2000.25);

    disk->set(DiskFault::none);
    persistence::saveGame(*game);
    EXPECT_EQ(savingAlerts(), 0);
    disk.reset();
    restart();
    expectProgress(earned, 2);
    EXPECT_EQ(savingAlerts(), 0);
}

// The disk fills while the game runs: said once, at the first save that fails; said again only
// if saving fails anew after it had worked.
TEST_F(SavingFixture, ADiskThatFillsInPlayIsSaidOnceEachTimeSavingStops) {
    playAndSave(500);
    disk->set(DiskFault::full);
    game->points = model::encodeValue(550);
    persistence::saveGame(*game);
    EXPECT_EQ(savingAlerts(), 1);
    for (int i = 0; i < 3; ++i) persistence::saveGame(*game);
    EXPECT_EQ(savingAlerts(), 1);
    closeAlerts();

    disk->set(DiskFault::none);
    game->points = model::encodeValue(600);
    persistence::saveGame(*game);
    EXPECT_EQ(savingAlerts(), 0);
    disk->set(DiskFault::full);
    game->points = model::encodeValue(700);
    persistence::saveGame(*game);
    EXPECT_EQ(savingAlerts(), 1);
    closeAlerts();

    disk->set(DiskFault::none);
    restart();
    EXPECT_EQ(balance(), 600);
}

// A transfer must be stored before its points may leave, or a game ended meanwhile could not know
// the partner may have them: while the store takes no write, none starts and nothing is taken.
TEST_P(SavingFaultTest, NoTransferStartsWhileItCannotBeStored) {
    playAndSave(40);
    restartWith(GetParam().fault);
    closeAlerts();
    services::sendPointsToPartner(*game, "Kage");
    EXPECT_EQ(balance(), 40);
    EXPECT_EQ(lastAlert(), std::string("KVG Request: ") + cannotStoreTransfer);
    EXPECT_FALSE(game->partner && !game->partner->transfersUnderWay.empty());
    for (const auto& r : platform->fakeHttp().pending)
        EXPECT_EQ(r.url.find("kenzuli.php"), std::string::npos);
    closeAlerts();

    disk->set(DiskFault::none);  // it can save again: a transfer starts
    services::sendPointsToPartner(*game, "Kage");
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(lastAlert().rfind("KVG Request: Request sent", 0), 0u) << lastAlert();
}

// The disk fills between the check and the points: the points never leave, the amount is back.
TEST_F(SavingFixture, ATransferWhoseRecordCannotBeStoredGoesNoFurtherThanItsCheck) {
    playAndSave(40);
    closeAlerts();
    services::sendPointsToPartner(*game, "Kage");
    ASSERT_TRUE(platform->ui().pressAlertButton(1));  // "OK": the check goes out
    disk->set(DiskFault::full);
    ASSERT_TRUE(platform->fakeHttp().answer({false, 200, R"({"status":1,"cur_reps":7})"}, "kenzuli.php"));
    EXPECT_EQ(balance(), 40);
    EXPECT_EQ(lastAlert(), std::string("KVG Request: ") + cannotStoreTransfer);
    for (const auto& r : platform->fakeHttp().history) EXPECT_EQ(r.body.find("&points="), std::string::npos);
    EXPECT_TRUE(game->partner->transfersUnderWay.empty());
    disk->set(DiskFault::none);
    restart();
    EXPECT_EQ(balance(), 40);  // nothing was stored under way either
}

INSTANTIATE_TEST_SUITE_P(Disks, SavingFaultTest, ::testing::ValuesIn(kz_test::writeFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder where the store's file belongs: kept aside, and the game saves as it should.
TEST_F(GameFixture, AFolderAtTheStorePathIsKeptAsideAndTheGameSaves) {
    startGame();
    const auto storePath = dataFolder / "settings-2";
    game.reset();
    std::filesystem::remove_all(storePath);
    std::filesystem::create_directory(storePath);
    restart();
    game->points = model::encodeValue(321.5);
    persistence::saveGame(*game);
    restart();
    EXPECT_EQ(balance(), 321.5);
    EXPECT_TRUE(std::filesystem::is_regular_file(storePath));
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
        keptAside +=
            entry.is_directory() && entry.path().filename().string().rfind("settings-2.corrupt-", 0) == 0;
    EXPECT_EQ(keptAside, 1);
    for (const auto& alert : platform->ui().openAlerts()) EXPECT_NE(alert.title, "Saving");
}

}  // namespace
