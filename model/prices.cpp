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

double levelPrice(gameData::StructureKind kind, double base, double level) {
    if (kind == gameData::StructureKind::setting) return 0;
    // One std::pow, not repeated multiplication: the table of prices (32.96 at level 3 of a base of
    // 15) depends on how the power is rounded.
    return roundToHundredth(base * std::pow(priceGrowth(kind), level));
}

double structurePrice(const Buildings& buildings, int position, const gameData::Catalogue& catalogue) {
    assert(position >= 1 && position <= static_cast<int>(catalogue.size()));
    const gameData::Structure& entry = catalogue[static_cast<std::size_t>(position - 1)];
    return levelPrice(entry.type, entry.base, structureLevel(buildings, entry.name));
}

}  // namespace model
