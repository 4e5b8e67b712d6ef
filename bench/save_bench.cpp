// One `saveGame` as the game calls it (the time request, the holdings and the rewarded friends as
// JSON, the store's one transaction with synchronous=FULL) with 10, 1,000 and 10,000 rewarded ids:
// each save with a new balance and one rewarded id replaced by another, and once with the ids as
// they were. Read the medians of seven runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/build_settings.h"
#include "core/game.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "support/test_platform.h"

namespace {

// A game with its store open in a fresh folder on the disk of the system's temp folder, holding
// thirty structures and `friends` rewarded ids; the folder is removed afterwards.
class SavingGame {
  public:
    explicit SavingGame(int friends) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kz-save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        engine::TestPlatform::Options o;
        o.userDataFolder = dir_.string() + "/";
        platform_ = std::make_unique<engine::TestPlatform>(o);
        game = std::make_unique<core::Game>(*platform_);
        game->store =
            persistence::openStore((dir_ / persistence::storeName).string(), config::storeIntegrityKey);
        for (int i = 0; i < 30; ++i)
            model::setStructureLevel(game->buildings, "Structure" + std::to_string(i), 12 + i);
        for (int i = 0; i < friends; ++i) game->facebookRequests[friendId(i)] = true;
        next_ = friends;
    }
    ~SavingGame() {
        game.reset();
        platform_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // What changes between two saves: the balance always; one rewarded id for another, unless not.
    void moveOn(bool replaceFriend) {
        game->points = model::addEncoded(game->points, 7.5);
        // In place, as the game changes it: a copy of the map would leave its thousands of old nodes
        // to the allocator to tidy away in the save that follows, which no save in the game meets.
        if (replaceFriend) {
            const std::string oldest = game->facebookRequests.begin()->first;
            game->facebookRequests.erase(oldest);
            game->facebookRequests[friendId(next_++)] = true;
        }
        platform_->fakeHttp().pending.clear();  // the time requests of earlier saves, never answered
        platform_->fakeHttp().history.clear();
    }
    bool saved() const {
        return game->store && game->store->get("pointsX") == nlohmann::json(game->points.stored());
    }

    std::unique_ptr<core::Game> game;

  private:
    static std::string friendId(long long i) { return std::to_string(100000000000000LL + i); }
    std::filesystem::path dir_;
    std::unique_ptr<engine::TestPlatform> platform_;
    long long next_ = 0;
};

void saves(benchmark::State& state, bool replaceFriend) {
    SavingGame g(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        g.moveOn(replaceFriend);
        state.ResumeTiming();
        persistence::saveGame(*g.game);
    }
    if (!g.saved()) state.SkipWithError("the last save is not in the store");
    state.counters["ids"] = static_cast<double>(g.game->facebookRequests.size());
}

void saveGame(benchmark::State& state) {
    saves(state, true);
}
void saveGameUnchanged(benchmark::State& state) {
    saves(state, false);
}

BENCHMARK(saveGame)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(saveGameUnchanged)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
