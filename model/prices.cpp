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

// A whole level is raised by squaring in twice the precision, the base multiplied in at that
// precision too, and the product rounded once at the end. Libraries round std::pow differently
// (glibc gives 3^34 one unit too high, the browser's libm does not), and a power rounded before it
// meets the base is rounded twice (10 * 3^34 came out one unit low): this way every build gets the
// same, correctly rounded product. Its error before that one rounding is about level * 2^-104 of it:
// only a product that close to a halfway point between two doubles could round the other way.
// Other levels, and products past the largest double, are left to std::pow.
double rawPrice(double base, double growth, double level) {
    if (!(level >= 0 && level <= 1e6 && level == std::floor(level))) return base * std::pow(growth, level);
    Wide result{base, 0}, square{growth, 0};
    for (auto n = static_cast<long>(level); n > 0; n >>= 1) {
        if (n & 1) result = times(result, square);
        square = times(square, square);
    }
    const double product = result.hi + result.lo;
    return std::isfinite(product) ? product : base * std::pow(growth, level);
}

double growthPower(double growth, double level) {
    return rawPrice(1, growth, level);
}

double levelPrice(gameData::StructureKind kind, double base, double level) {
    if (kind == gameData::StructureKind::setting) return 0;
    // One power, not repeated multiplication: the table of prices (32.96 at level 3 of a base of
    // 15) depends on how the product is rounded.
    return roundToHundredth(rawPrice(base, priceGrowth(kind), level));
}

double structurePrice(const Buildings& buildings, int position, const gameData::Catalogue& catalogue) {
    assert(position >= 1 && position <= static_cast<int>(catalogue.size()));
    const gameData::Structure& entry = catalogue[static_cast<std::size_t>(position - 1)];
    return levelPrice(entry.type, entry.base, structureLevel(buildings, entry.name));
}

}  // namespace model
