// balance: look at the economy from the command line.
//   balance catalogue                  the catalogue as JSON
//   balance pps NAME=LEVEL ...         points per second of these holdings
//   balance prices NAME=LEVEL ...      next price of every purchasable entry
//   balance curve [options]            a simulated player's purchases over time
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue_json.h"
#include "curve_report.h"
#include "holdings_args.h"
#include "model/game_data.h"
#include "model/number_format.h"
#include "model/points_per_second.h"
#include "model/prices.h"
#include "model/progression.h"
#include "model/scrambled.h"

namespace {

const char* const usage =
    "usage: balance catalogue\n"
    "       balance pps NAME=LEVEL ...\n"
    "       balance prices NAME=LEVEL ...\n"
    "       balance curve [--taps-per-second R] [--hours H] [--no-rage] [--all] [--waits]\n"
    "\n"
    "curve simulates a player on the game's own rules: seven ticks a second, each adding a seventh of\n"
    "the points per second through the scrambled addition; R taps a second (at most 7, the falling\n"
    "stars' supply), each worth its tap value and added at once; while taps come less than 2 s apart\n"
    "the streak never breaks, so rage climbs as in the game (level 1 from the 12th tap, level 5 from\n"
    "the 2002nd; --no-rage keeps the multiplier at 1). After every tick the player buys the cheapest\n"
    "purchasable entry it can afford, respecting maxLvl, as often as the balance allows. The table\n"
    "lists each entry's first purchase (--all: every purchase); --waits adds, per hour, the number of\n"
    "purchases and the longest wait between two of them.\n";

// Writes to standard error, which leaves standard output to the results, and returns the exit
// status 2 so that callers can write "return fail(...)".
int fail(const std::string& message) {
    std::cerr << "balance: " << message << "\n" << usage;
    return 2;
}

// The whole text has to be consumed, so "2h" is refused. NaN fails the comparison with 0 and is
// refused too. value is overwritten even when the answer is false.
bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && value >= 0;
}

int runPps(const std::vector<std::string>& args) {
    std::string error;
    const auto buildings = balance::parseHoldings(args, error);
    if (!buildings) return fail(error);
    // computePPS returns an encoded number, which has to pass through decodeValue before it can be
    // formatted.
    std::cout << model::formatGeneral(model::decodeValue(model::computePPS(*buildings))) << "\n";
    return 0;
}

// Having no arguments is valid: parseHoldings then returns a default-constructed Buildings, and
// the list is priced from that.
int runPrices(const std::vector<std::string>& args) {
    std::string error;
    const auto buildings = balance::parseHoldings(args, error);
    if (!buildings) return fail(error);
    // Catalogue positions count from 1 and include structureCount() itself; structurePrice takes
    // the same position.
    for (int i = 1; i <= model::gameData::structureCount(); ++i) {
        const auto& entry = model::gameData::structureAt(i);
        if (!entry.purchasable()) continue;
        const bool owned = model::ownsStructure(*buildings, entry.name);
        // An entry that can take no further level prints "max", and its price is not computed.
        const bool more =
            model::canBuyAnotherLevel(entry, owned, model::structureLevel(*buildings, entry.name));
        // The separator is a tab because names can contain spaces, as "Shadow Monk" does.
        std::cout << entry.name << "\t"
                  << (more ? model::formatGeneral(model::structurePrice(*buildings, i)) : "max") << "\n";
    }
    return 0;
}

// Options are read from left to right, and a repeated one keeps its last value. The simulation
// starts only after the whole list has been accepted, so a bad option produces no partial report.
// --help returns at once, but an error in front of it is reported first.
int runCurve(const std::vector<std::string>& args) {
    model::CurveOptions options;
    bool all = false;
    bool waits = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The bound on i keeps the args[++i] below inside the vector. An option that stands last,
        // without its value, therefore falls through to the final branch.
        if ((a == "--taps-per-second" || a == "--hours") && i + 1 < args.size()) {
            double value = 0;
            // a still refers to the option's own element after i has moved on, so the message
            // names the option and not its value.
            if (!parseNumber(args[++i], value)) return fail("bad number for " + a);
            (a == "--hours" ? options.hours : options.tapsPerSecond) = value;
        } else if (a == "--no-rage") {
            options.rage = false;
        } else if (a == "--all") {
            all = true;
        } else if (a == "--waits") {
            waits = true;
        } else if (a == "--help") {
            std::cout << usage;
            return 0;
        } else {
            return fail("unknown option " + a);
        }
    }
    const model::CurveResult result = model::simulateProgression(options);
    // The full list replaces the table of first purchases; the hourly waits below are added to
    // either one.
    if (all) {
        balance::printAllPurchases(std::cout, result);
    } else {
        balance::printFirstPurchases(std::cout, result);
    }
    // The report gets the same hours as the simulation, so its rows span exactly the simulated
    // time and the last wait is measured to its end.
    if (waits) balance::printWaits(std::cout, result, options.hours);
    std::cout << "end: balance " << model::formatBalance(model::decodeValue(result.points)) << ", "
              << model::formatGeneral(model::decodeValue(result.pointsPerSecond)) << " PPS, "
              << result.purchases.size() << " purchases\n";
    return 0;
}

}  // namespace

// The first argument selects the command and the rest go to it unchanged. The argc test has to
// come first, because both argv[1] and the range from argv + 2 need at least two elements. The
// result is the exit status: 0 for success, 2 from fail.
int main(int argc, char** argv) {
    if (argc < 2) return fail("no command");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "catalogue") {
        std::cout << balance::catalogueJson(model::gameData::structures()).dump(2) << "\n";
        return 0;
    }
    if (command == "pps") return runPps(args);
    if (command == "prices") return runPrices(args);
    if (command == "curve") return runCurve(args);
    if (command == "--help" || command == "help") {
        std::cout << usage;
        return 0;
    }
    return fail("unknown command " + command);
}
