/*
 * Looks up the multiplier a tap streak has reached and turns it into points.
 */
#include "model/rage.h"

namespace model {

const RageTable& rageLevels() {
    static const RageTable table{{
        {10, encodeValue(1.1), 1, {0, 1, 1}},
        {50, encodeValue(1.2), 2, {1, 1, 0}},
        {500, encodeValue(1.3), 3, {1, 0, 1}},
        {1000, encodeValue(1.4), 4, {0, 1, 0}},
        {2000, encodeValue(1.5), 5, {1, 0, 0}},
    }};
    return table;
}

const RageLevel* highestRageLevel(int tapStreak) {
    const RageLevel* reached = nullptr;
    for (const RageLevel& level : rageLevels()) {
        // Ascending order makes the last match the highest; a streak of 10 still gives nullptr.
        if (level.req < tapStreak) reached = &level;
    }
    return reached;
}

double tapValue(double ppsPlain, double multiplier) {
    // Rounding precedes doubling: 56.4 PPS at 1.1 gives 7.304, then 7.3, then 14.6.
    return roundToHundredth((1 + 0.1 * ppsPlain) * multiplier) * 2;
}

}  // namespace model
