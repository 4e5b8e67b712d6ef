// The price of a structure's next level.
#pragma once

#include "model/game_data.h"
#include "model/holdings.h"

namespace model {

double priceGrowth(gameData::StructureKind kind);  // 1.3 building, 3 clickBase, 2 buildingBase, 0 setting
double growthPower(double growth, double level);   // growth^level, correctly rounded for whole levels
// base * growth^level before the price's rounding: for whole levels the exact product, rounded once.
double rawPrice(double base, double growth, double level);
double levelPrice(gameData::StructureKind kind, double base, double level);  // rawPrice to the hundredth

// The plain price of the next level of the entry at a position counted from 1, to the nearest
// hundredth; 0 for a setting. Tests pass a catalogue of their own.
double structurePrice(const Buildings& buildings, int position,
                      const gameData::Catalogue& catalogue = gameData::structures());  // next level's price

}  // namespace model
