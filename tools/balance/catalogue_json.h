// The catalogue as JSON, with the record's own field names.
#pragma once

#include <nlohmann/json.hpp>

#include "model/game_data.h"

namespace balance {

nlohmann::json catalogueJson(const model::gameData::Catalogue& catalogue);  // array of entries in catalogue order

}  // namespace balance
