/*
 * Plays the game forward in fixed ticks. Each tick credits the taps that fall due, then a share of
 * the per-second income, then buys the cheapest entries while the balance covers them. A purchase
 * raises a level, and with it the price and perhaps the income, so both are rebuilt before the
 * next comparison. Nothing is random: the same options and catalogue give the same run.
 */
#include "model/progression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/points_per_second.h"
#include "model/prices.h"
#include "model/rage.h"
#include "model/scrambled.h"

namespace model {

namespace {

using gameData::Catalogue;

constexpr double noPrice = std::numeric_limits<double>::infinity();

// The next price of every entry the player could still buy; settings and maxed entries are out.
std::vector<double> buyablePrices(const Buildings& buildings, const Catalogue& catalogue) {
    // Entries that cannot be bought keep the infinite price instead of being left out, so an index
    // here is also the catalogue index.
    std::vector<double> prices(catalogue.size(), noPrice);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const gameData::Structure& entry = catalogue[i];
        const bool owned = ownsStructure(buildings, entry.name);
        if (!canBuyAnotherLevel(entry, owned, structureLevel(buildings, entry.name))) continue;
        prices[i] = structurePrice(buildings, static_cast<int>(i + 1), catalogue);
    }
    return prices;
}

// Rage of an unbroken streak: the n-th tap sees a streak count of n - 1.
double rageMultiplier(long tapNumber, bool rage) {
    if (!rage) return 1;
    const long streak = tapNumber - 1;
    // The cap keeps the narrowing to int in range; a streak that long is far beyond the last req.
    // The first level, with req 10, starts at the 12th tap, whose streak is 11.
    const RageLevel* level = highestRageLevel(static_cast<int>(std::min<long>(streak, 1000000)));
    return level ? decodeValue(level->multiplier) : 1;
}

double lowest(const std::vector<double>& prices) {
    return prices.empty() ? noPrice : *std::min_element(prices.begin(), prices.end());
}

}  // namespace

double tickSeconds(long tick) {
    return static_cast<double>(tick) / gameData::maxClickRate;
}

CurveResult simulateProgression(const CurveOptions& options, const Catalogue& catalogue) {
    CurveResult result;
    result.points = encodeValue(0);
    result.pointsPerSecond = computePPS(result.buildings, catalogue);

    const double tapRate =
        std::clamp(options.tapsPerSecond, 0.0, static_cast<double>(gameData::maxClickRate));
    // Quick taps keep the streak only while they come less than 2 seconds apart.
    const bool streakHolds = tapRate > 0.5;
    // 24 hours at 7 ticks a second make 604800. Rounding keeps a product just under a whole number
    // from losing its last tick.
    const long ticks = static_cast<long>(std::llround(options.hours * 3600 * gameData::maxClickRate));

    std::vector<double> prices = buyablePrices(result.buildings, catalogue);
    double cheapest = lowest(prices);
    long tapsSoFar = 0;

    for (long tick = 1; tick <= ticks; ++tick) {
        double pps = decodeValue(result.pointsPerSecond);

        // Taps whose moment falls within this tick; each adds its value at once.
        const long tapsDue = static_cast<long>(std::floor(tickSeconds(tick) * tapRate)) - tapsSoFar;
        // At 3 taps a second, ticks 1 and 2 owe none (2/7 * 3 is below 1) and tick 3 owes the
        // first.
        for (long t = 0; t < tapsDue; ++t) {
            ++tapsSoFar;
            const double m = rageMultiplier(tapsSoFar, options.rage && streakHolds);
            result.points = addEncoded(result.points, tapValue(pps, m));
        }

        // The next decode rounds to hundredths, so 10 points a second bring 1.43 a tick.
        if (pps > 0) result.points = addEncoded(result.points, pps / gameData::maxClickRate);

        // With nothing left to buy, or an empty catalogue, cheapest is infinite and no finite
        // balance enters the loop.
        while (cheapest <= decodeValue(result.points)) {
            // Of equal prices the first is found, so ties go to the lower catalogue position.
            const auto index =
                static_cast<std::size_t>(std::min_element(prices.begin(), prices.end()) - prices.begin());
            const gameData::Structure& entry = catalogue[index];
            const double price = prices[index];
            result.points = addEncoded(result.points, -price);
            raiseStructureLevel(result.buildings, entry.name);
            result.pointsPerSecond = computePPS(result.buildings, catalogue);
            pps = decodeValue(result.pointsPerSecond);
            result.purchases.push_back({tick, static_cast<int>(index + 1), entry.name, price,
                                        structureLevel(result.buildings, entry.name), pps});
            prices = buyablePrices(result.buildings, catalogue);
            cheapest = lowest(prices);
        }
    }
    return result;
}

}  // namespace model
