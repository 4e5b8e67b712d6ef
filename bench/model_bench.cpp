// Model hot paths: the points per second of a late game, and one tick's income.
#include <benchmark/benchmark.h>

#include "model/game_data.h"
#include "model/holdings.h"
#include "model/points_per_second.h"
#include "model/scrambled.h"

namespace {

model::Buildings everythingAtLevel(double level) {
    model::Buildings buildings;
    for (const auto& entry : model::gameData::structures()) {
        if (entry.purchasable()) model::setStructureLevel(buildings, entry.name, level);
    }
    return buildings;
}

// Runs after every purchase and reset; the target is well under 50 microseconds.
void computePPSAllOwnedAtFifty(benchmark::State& state) {
    const model::Buildings buildings = everythingAtLevel(50);
    for (auto _ : state) benchmark::DoNotOptimize(model::computePPS(buildings));
}
BENCHMARK(computePPSAllOwnedAtFifty)->Unit(benchmark::kMicrosecond);

// Seven times a second: decode the points per second, add a seventh to the balance, decode it for the label.
void tickIncome(benchmark::State& state) {
    const model::Scrambled pointsPerSecond = model::encodeValue(123456.78);
    model::Scrambled points = model::encodeValue(987654321.09);
    for (auto _ : state) {
        points = model::addEncoded(points, model::decodeValue(pointsPerSecond) / 7);
        benchmark::DoNotOptimize(model::decodeValue(points));
    }
}
BENCHMARK(tickIncome)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
