#include "model/prices.h"

#include <cassert>
#include <cmath>

#include "model/scrambled.h"

namespace model {

double priceGrowth(gameData::StructureKind kind) {
    switch (kind) {
        case gameData::StructureKind::building:
            return gameData::building_pow;
        case gameData::StructureKind::clickBase:
            return gameData::upClickBase;
        case gameData::StructureKind::buildingBase:
            return gameData::upBuildingBase;
        case gameData::StructureKind::setting:
            return 0;
    }
    return 0;
}

namespace {

struct Wide {  // an unevaluated sum hi + lo: about 106 bits
    double hi, lo;
};

Wide times(Wide a, Wide b) {
    const double p = a.hi * b.hi;
    const double e = std::fma(a.hi, b.hi, -p);  // the exact error of that product
    const double lo = e + (a.hi * b.lo + a.lo * b.hi);
    const double hi = p + lo;
    return {hi, lo - (hi - p)};
}

}  // namespace

double growthPower(double growth, double level) {
    // Libraries round std::pow differently (glibc gives 3^34 one unit too high; the browser's libm
    // does not): a whole level is raised by squaring in twice the precision, then rounded once, so
    // every build gets the correctly rounded power.
    if (!(level >= 0 && level <= 1e6 && level == std::floor(level))) return std::pow(growth, level);
    Wide result{1, 0}, square{growth, 0};
    for (auto n = static_cast<long>(level); n > 0; n >>= 1) {
        if (n & 1) result = times(result, square);
        square = times(square, square);
    }
    const double power = result.hi + result.lo;
    return std::isfinite(power) ? power : std::pow(growth, level);  // past the largest double
}

double levelPrice(gameData::StructureKind kind, double base, double level) {
    if (kind == gameData::StructureKind::setting) return 0;
    // One power, not repeated multiplication: the table of prices (32.96 at level 3 of a base of
    // 15) depends on how the power is rounded.
    return roundToHundredth(base * growthPower(priceGrowth(kind), level));
}

double structurePrice(const Buildings& buildings, int position, const gameData::Catalogue& catalogue) {
    assert(position >= 1 && position <= static_cast<int>(catalogue.size()));
    const gameData::Structure& entry = catalogue[static_cast<std::size_t>(position - 1)];
    return levelPrice(entry.type, entry.base, structureLevel(buildings, entry.name));
}

}  // namespace model
