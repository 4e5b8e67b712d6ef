// Points per second derived from the holdings.
#pragma once

#include "model/game_data.h"
#include "model/holdings.h"

namespace model {

inline constexpr double bonusFactor = 20;  // the summed points per second are multiplied by it

double computePPS(const Buildings& buildings,
                  const gameData::Catalogue& catalogue = gameData::structures());  // scrambled points per second of these holdings

}  // namespace model
