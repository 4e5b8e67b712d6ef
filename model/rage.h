// The rage levels of a tap streak and the value of a tap.
#pragma once

#include <array>

#include "model/scrambled.h"

namespace model {

struct StarColor {  // a tint, red, green and blue from 0 to 1; white is no tint
    double r = 1;
    double g = 1;
    double b = 1;
};

struct RageLevel {         // one step of the rage table
    int req = 0;           // applies once the streak count is greater than this
    Scrambled multiplier;  // the tap value's factor
    int level = 0;         // the number shown as "RAGE {level}"
    StarColor starColor;   // tint of the rage label, the star and the back-light
};

inline constexpr int rageLevelCount = 5;                  // levels 1 to 5
using RageTable = std::array<RageLevel, rageLevelCount>;  // the whole table, level 1 first

const RageTable& rageLevels();                     // the five levels in ascending order
const RageLevel* highestRageLevel(int tapStreak);  // highest level whose req is below the streak, or nullptr
double tapValue(double ppsPlain, double multiplier);  // (1 + 0.1 * pps) * multiplier to hundredths, doubled

}  // namespace model
