// A simulated player, for tuning the catalogue: taps at a steady rate, earns the per-second income
// tick by tick and always buys the cheapest purchasable entry it can afford. Runs on the game's rules.
#pragma once

#include <string>
#include <vector>

#include "model/game_data.h"
#include "model/holdings.h"
#include "model/scrambled.h"

namespace model {

struct CurveOptions {          // what the simulated player does
    double tapsPerSecond = 3;  // steady tap rate; capped at the falling stars' supply of 7 a second
    double hours = 24;         // simulated time
    bool rage = true;          // an unbroken streak builds rage (taps under 2 s apart); false: multiplier 1
};

struct Purchase {         // one purchase of the simulated player
    long tick = 0;        // the accepted tick after which it was bought (7 a second, from 1)
    int position = 0;     // catalogue position
    std::string name;     // entry name
    double price = 0;     // plain price paid
    double level = 0;     // owned level after the purchase
    double ppsAfter = 0;  // plain points per second after it
};

struct CurveResult {                             // the whole run
    std::vector<Purchase> purchases;             // every purchase in order
    Buildings buildings;                         // holdings at the end
    Scrambled points = encodeValue(0);           // balance at the end
    Scrambled pointsPerSecond = encodeValue(0);  // points per second at the end
};

CurveResult simulateProgression(const CurveOptions& options,
                                const gameData::Catalogue& catalogue = gameData::structures());  // run it
double tickSeconds(long tick);  // time at the end of an accepted tick (7 a second), in seconds

}  // namespace model
