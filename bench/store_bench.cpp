// The cost of one save of the game's six keys with synchronous=FULL: all in one transaction, as
// the game saves, beside six transactions of one key each; then a save and an opening of a store
// whose friends map holds 10, 1,000 or 10,000 ids, which should cost about the same; last the game's
// own saveGame and start-up restore over such a store. Read the medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "config/build_settings.h"
#include "core/game.h"
#include "engine/storage/store.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "support/test_platform.h"

namespace {

using nlohmann::json;

// A store in a fresh folder on the same disk as the system's temp folder, removed afterwards.
class BenchStore {
  public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kz-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        reopen();
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    engine::KeyValueStore& store() { return *store_; }
    void reopen() {
        store_.reset();
        store_ = engine::KeyValueStore::open((dir_ / "settings-2").string(), "benchKey12345");
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

std::vector<std::pair<std::string, json>> saveNumber(int64_t n) {
    json buildings = json::object();
    for (int i = 0; i < 30; ++i) buildings["Structure" + std::to_string(i)] = 4711 + i + n * 0.01;
    return {
        {"pointsX", 4711 + std::sqrt(static_cast<double>(n))},
        {"adsViewed", n},
        {"buildings5", buildings.dump()},
        {"fbrequests", json{{"100001", true}, {"100002", true}, {std::to_string(100000 + n), true}}},
        {"KVGname", "Kage"},
        {"runningOffline", 4711 + n / 3.0},
    };
}

void saveInOneTransaction(benchmark::State& state) {
    BenchStore bench;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto entries = saveNumber(n++);
        state.ResumeTiming();
        if (!bench.store().setMany(entries)) state.SkipWithError("setMany failed");
    }
}

void saveInSixTransactions(benchmark::State& state) {
    BenchStore bench;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto entries = saveNumber(n++);
        state.ResumeTiming();
        for (const auto& [key, value] : entries)
            if (!bench.store().set(key, value)) state.SkipWithError("set failed");
    }
}

// Friend ids as the invite answers give them: 15 digits.
json friendIds(int64_t count) {
    json ids = json::object();
    for (int64_t i = 0; i < count; ++i) ids[std::to_string(100000000000000 + i * 7919)] = true;
    return ids;
}

// A save of the six keys as the game's periodic save makes it: the balance moved, the friends not.
void saveWithFriends(benchmark::State& state) {
    BenchStore bench;
    auto entries = saveNumber(0);
    entries[3].second = friendIds(state.range(0));
    if (!bench.store().setMany(entries)) state.SkipWithError("setMany failed");
    int64_t n = 0;
    for (auto _ : state) {
        entries[0].second = 4711 + std::sqrt(static_cast<double>(++n));
        if (!bench.store().setMany(entries)) state.SkipWithError("setMany failed");
    }
}

// Opening the store at start-up: the file checked and every entry read and verified.
void openWithFriends(benchmark::State& state) {
    BenchStore bench;
    auto entries = saveNumber(0);
    entries[3].second = friendIds(state.range(0));
    if (!bench.store().setMany(entries)) state.SkipWithError("setMany failed");
    for (auto _ : state) bench.reopen();
}

// The game with a store in a fresh folder, its friends map holding `friends` ids, saved once.
class SavedGame {
  public:
    explicit SavedGame(int64_t friends) {
        engine::TestPlatform::Options o;
        o.userDataFolder = (bench_.path() + "/");
        platform_ = std::make_unique<engine::TestPlatform>(o);
        game = std::make_unique<core::Game>(*platform_);
        game->storePath = bench_.path() + "/settings-2";
        restore();
        for (int64_t i = 0; i < friends; ++i)
            game->facebookRequests[std::to_string(100000000000000 + i * 7919)] = true;
        for (int i = 0; i < 30; ++i)
            game->buildings.insert_or_assign("Structure" + std::to_string(i), model::encodeValue(3));
        persistence::saveGame(*game);
    }
    void restore() {
        game->store.reset();
        game->store = persistence::openStore(game->storePath, config::storeIntegrityKey);
        persistence::loadGame(*game);
    }
    void dropRequests() { platform_->fakeHttp().pending.clear(), platform_->fakeHttp().history.clear(); }

    std::unique_ptr<core::Game> game;

  private:
    struct Folder {
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "kz-save-bench-XXXXXX").string();
            if (mkdtemp(pattern.data())) dir = pattern;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
        std::string path() const { return dir; }
        std::string dir;
    } bench_;
    std::unique_ptr<engine::TestPlatform> platform_;
};

// The periodic save: the balance moved since the last save, nothing else.
void saveGameWithFriends(benchmark::State& state) {
    SavedGame g(state.range(0));
    int64_t n = 0;
    for (auto _ : state) {
        g.game->points = model::encodeValue(4711 + static_cast<double>(++n));
        persistence::saveGame(*g.game);
        if (n % 1000 == 0) g.dropRequests();
    }
}

// A save right after a friend's invite paid: one more id in the map.
void saveGameWithANewFriend(benchmark::State& state) {
    SavedGame g(state.range(0));
    int64_t n = 0;
    for (auto _ : state) {
        g.game->facebookRequests[std::to_string(200000000000000 + ++n)] = true;
        persistence::saveGame(*g.game);
        if (n % 1000 == 0) g.dropRequests();
    }
}

// Start-up: the store opened and the game restored from it.
void restoreGameWithFriends(benchmark::State& state) {
    SavedGame g(state.range(0));
    for (auto _ : state) g.restore();
}

// The rows of the friend benchmarks: 10, 1,000 and 10,000 ids, the median of five runs.
void friendRows(benchmark::internal::Benchmark* rows) {
    rows->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
    rows->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(saveGameWithFriends)->Apply(friendRows);
BENCHMARK(saveGameWithANewFriend)->Apply(friendRows);
BENCHMARK(restoreGameWithFriends)->Apply(friendRows);
BENCHMARK(saveWithFriends)->Apply(friendRows);
BENCHMARK(openWithFriends)->Apply(friendRows);
BENCHMARK(saveInOneTransaction)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(saveInSixTransactions)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
