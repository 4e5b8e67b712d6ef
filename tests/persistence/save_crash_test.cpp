// A game killed while it saves leaves either its previous save or the new one, never a mix: the
// child saves through saveGame, as the game does, so a save written key by key would show here.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "config/build_settings.h"
#include "core/game.h"
#include "persistence/save_load.h"
#include "storage/temp_dir.h"
#include "support/test_platform.h"

namespace {

using nlohmann::json;

const char* const savedKeys[] = {"pointsX", "adsViewed",      "buildings5",      "fbrequests",
                                 "KVGname", "runningOffline", "partnerTransfers"};

// The game's values for save number n: each one differs from save to save.
void setValues(core::Game& game, int64_t n) {
    using model::Scrambled;
    game.points = Scrambled::fromStored(4711 + std::sqrt(static_cast<double>(n)));
    game.adsViewed = static_cast<double>(n);
    game.buildings = {{"Ninja", Scrambled::fromStored(4711 + n / 7.0)}};
    game.facebookRequests = {{std::to_string(100000 + n), true}};
    game.KVGname = "ninja" + std::to_string(n);
    game.runningOffline = Scrambled::fromStored(4711 + n / 3.0);
    game.partner = std::make_unique<core::PartnerState>();
    game.partner->transfersUnderWay.push_back(std::make_shared<core::TransferUnderWay>(
        core::TransferUnderWay{Scrambled::fromStored(4711 + n / 11.0), core::TransferStage::UserCheckSent}));
}

struct SavingGame {  // a game on the headless platform whose store is the file at `path`
    explicit SavingGame(const std::string& path) : platform(options(path)), game(platform) {
        game.store = persistence::openStore(path, config::storeIntegrityKey);
    }
    static engine::TestPlatform::Options options(const std::string& path) {
        engine::TestPlatform::Options o;
        o.userDataFolder = std::filesystem::path(path).parent_path().string() + "/";
        return o;
    }
    void save(int64_t n) {
        setValues(game, n);
        persistence::saveGame(game);
        platform.fakeHttp().pending.clear();  // the save's time request: nobody answers it
    }
    engine::TestPlatform platform;
    core::Game game;
};

// Runs in the forked child: says when it is ready, then saves until killed (or a safety limit).
[[noreturn]] void saveForever(const std::string& path, int ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    SavingGame saving(path);
    const auto ads = saving.game.store->get("adsViewed");
    int64_t n = ads && ads->is_number() ? ads->get<int64_t>() + 1 : 0;
    if (write(ready, "r", 1) != 1) _exit(2);
    while (std::chrono::steady_clock::now() < deadline) saving.save(n++);
    _exit(0);
}

// The save number the stored keys all agree on, -1 for no save yet; fails on a mix.
int64_t savedNumber(const std::string& path, const std::string& scratch) {
    SavingGame found(path);
    const auto ads = found.game.store->get("adsViewed");
    if (!ads) {
        for (const char* key : savedKeys)
            EXPECT_FALSE(found.game.store->get(key)) << key << " without adsViewed";
        return -1;
    }
    const int64_t n = ads->get<int64_t>();
    std::filesystem::remove(scratch);
    SavingGame expected(scratch);
    expected.save(n);
    for (const char* key : savedKeys)
        EXPECT_EQ(found.game.store->get(key), expected.game.store->get(key)) << key << " of save " << n;
    return n;
}

TEST(SaveCrash, KilledSavesLeaveOneWholeSave) {
    kz_test::TempDir dir, scratchDir;
    const std::string path = dir.file("settings-2"), scratch = scratchDir.file("settings-2");
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int64_t last = -1;
    int advanced = 0;
    for (int kill = 0; kill < 100; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(path, ready[1]);
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1) << "the child did not start";
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";

        const int64_t n = savedNumber(path, scratch);
        ASSERT_FALSE(::testing::Test::HasFailure()) << "after kill " << kill;
        EXPECT_GE(n, last) << "a committed save was lost";  // each child goes on from what it found
        if (n > last) ++advanced;
        last = n;
    }
    // Most kills come after the child's first save; otherwise the test proved little.
    EXPECT_GT(advanced, 60);
}

}  // namespace
