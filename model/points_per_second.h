// Points per second derived from the holdings.
#pragma once

#include "model/game_data.h"
#include "model/holdings.h"
#include "model/scrambled.h"

namespace model {

inline constexpr double bonusFactor = 20;  // the summed points per second are multiplied by it

// The points per second of these holdings: bonuses, then the buildings' output summed scrambled
// (rounded after each addition), then each clickBase, then the bonus factor. Tests pass a catalogue
// of their own.
Scrambled computePPS(const Buildings& buildings,
                     const gameData::Catalogue& catalogue = gameData::structures());  // scrambled PPS

}  // namespace model
