// The catalogue as JSON, with the record's own field names.
#pragma once

#include <nlohmann/json.hpp>

#include "model/game_data.h"

namespace balance {

nlohmann::ordered_json catalogueJson(const model::gameData::Catalogue& catalogue);  // array, in order

}  // namespace balance
