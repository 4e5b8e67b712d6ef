/*
 * Callers pass and get plain levels, while the map itself holds only their scrambled form.
 */
#include "model/holdings.h"

namespace model {

bool ownsStructure(const Buildings& buildings, const std::string& name) {
    return buildings.count(name) != 0;
}

double structureLevel(const Buildings& buildings, const std::string& name) {
    const auto found = buildings.find(name);
    return found == buildings.end() ? 0.0 : decodeValue(found->second);
}

void setStructureLevel(Buildings& buildings, const std::string& name, double level) {
    buildings.insert_or_assign(name, encodeValue(level));
}

void raiseStructureLevel(Buildings& buildings, const std::string& name) {
    setStructureLevel(buildings, name, structureLevel(buildings, name) + 1);
}

bool canBuyAnotherLevel(const gameData::Structure& entry, bool owned, double level) {
    if (!entry.purchasable()) return false;
    if (!owned || !entry.maxLvl) return true;
    // The bound is strict: with a maxLvl of 5, an owned level 3 may rise (4 < 5) but level 4 may
    // not, so buying stops at 4.
    return level + 1 < *entry.maxLvl;
}

}  // namespace model
