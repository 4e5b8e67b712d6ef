// The two ways a number becomes text in the game.
#pragma once

#include <string>

namespace model {

std::string formatGeneral(double x);  // "%.14g": 47, 2.35, 219.7, 1e+14 (prices, levels, PPS, rewards)
std::string formatBalance(double x);  // "%.2f": the balance with exactly two decimals (0.00, 12.50)

}  // namespace model
