#include "model/points_per_second.h"

#include <cstddef>
#include <vector>

#include "model/scrambled.h"

namespace model {

namespace {

using gameData::Catalogue;
using gameData::StructureKind;

// Bonus fractions by catalogue index; a target that names no entry collects nothing anyone reads.
void addBonus(std::vector<double>& bonus, const Catalogue& catalogue, const std::string& name,
              double amount) {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].name == name) {
            bonus[i] += amount;
            return;
        }
    }
}

}  // namespace

Scrambled computePPS(const Buildings& buildings, const Catalogue& catalogue) {
    const std::size_t count = catalogue.size();
    std::vector<double> level(count, 0.0);
    std::vector<bool> owned(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const auto found = buildings.find(catalogue[i].name);
        if (found == buildings.end()) continue;
        owned[i] = true;
        level[i] = decodeValue(found->second);
    }

    // First pass: collect the bonuses, in catalogue order.
    std::vector<double> bonus(count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!owned[i]) continue;
        const gameData::Structure& e = catalogue[i];
        if (e.type == StructureKind::buildingBase)
            addBonus(bonus, catalogue, e.building, e.strength * level[i]);
        if (e.secondEffect && e.secondEffect->kind == "buildingBase") {
            const double a = level[i] * e.secondEffect->amount;
            if (e.secondEffect->target == "all") {
                for (std::size_t j = 0; j < count; ++j) {
                    if (owned[j]) bonus[j] += a;
                }
            } else {
                addBonus(bonus, catalogue, e.secondEffect->target, a);
            }
        }
    }

    // Second pass: the buildings' output, summed scrambled so the total is rounded after each addition.
    Scrambled total = encodeValue(0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!owned[i] || catalogue[i].type != StructureKind::building) continue;
        const double output = level[i] * catalogue[i].effect * (bonus[i] + 1);
        total = addEncoded(total, output);
    }

    // Third pass: each clickBase multiplies the total reached so far.
    for (std::size_t i = 0; i < count; ++i) {
        if (!owned[i] || catalogue[i].type != StructureKind::clickBase) continue;
        total = addEncoded(total, decodeValue(total) * (level[i] * catalogue[i].strength));
    }

    total = scaleEncoded(total, bonusFactor);
    return encodeValue(decodeValue(total));
}

}  // namespace model
