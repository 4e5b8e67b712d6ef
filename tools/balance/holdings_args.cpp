/*
 * Turns NAME=LEVEL arguments into holdings, stopping at the first bad one; error is written only
 * on failure.
 */
#include "holdings_args.h"

#include <charconv>

#include "model/game_data.h"

namespace balance {

std::optional<model::Buildings> parseHoldings(const std::vector<std::string>& args, std::string& error) {
    model::Buildings buildings;
    for (const std::string& arg : args) {
        // Splitting at the last '=' lets a name contain one: "a=b=3" is level 3 of "a=b".
        const auto eq = arg.rfind('=');
        if (eq == std::string::npos) {
            error = "expected NAME=LEVEL, got '" + arg + "'";
            return std::nullopt;
        }
        const std::string name = arg.substr(0, eq);
        int level = 0;
        const char* first = arg.data() + eq + 1;
        const char* last = arg.data() + arg.size();
        const auto parsed = std::from_chars(first, last, level);
        // An overflowing level sets ec, and the ptr test refuses trailing text, as in "3x", where
        // parsing stops at the x.
        if (parsed.ec != std::errc() || parsed.ptr != last || level < 1) {
            error = "level must be a whole number of 1 or more in '" + arg + "'";
            return std::nullopt;
        }
        if (!model::gameData::positionOf(name)) {
            error = "no catalogue entry named '" + name + "'";
            return std::nullopt;
        }
        model::setStructureLevel(buildings, name, level);
    }
    return buildings;
}

}  // namespace balance
