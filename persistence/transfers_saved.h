// The partner transfers under way, as the saved state keeps them: each one's taken amount and how far
// it got, stored under "partnerTransfers" in the same write as the balance it was taken from.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

namespace core {
struct Game;
}

namespace persistence {

inline constexpr const char* transfersKey = "partnerTransfers";

nlohmann::json savedTransfers(const core::Game& game);  // the stored form: a list, empty for none
// At start-up, before the first save: every amount still stored as under way goes back to the balance.
void giveBackUnsettled(core::Game& game, const std::optional<nlohmann::json>& saved);

}  // namespace persistence
