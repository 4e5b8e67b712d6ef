// Holdings from the command line: "Student=3" "Shadow Monk=2".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/holdings.h"

namespace balance {

std::optional<model::Buildings> parseHoldings(const std::vector<std::string>& args, std::string& error);  // levels by name; error names the bad argument

}  // namespace balance
