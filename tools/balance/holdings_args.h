// Holdings from the command line: "Student=3" "Shadow Monk=2".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/holdings.h"

namespace balance {

// Levels by name from NAME=LEVEL arguments; none, with error saying why, for a bad argument.
std::optional<model::Buildings> parseHoldings(const std::vector<std::string>& args, std::string& error);

}  // namespace balance
