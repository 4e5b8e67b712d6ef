// The partner transfers under way, as the saved state keeps them: each one's taken amount, its
// character, how far it got and, once its points request left, the "cur_reps" that request
// carried and when it left. Stored under "partnerTransfers" in the same write as the balance the
// amount was taken from, and written before the points request goes out (services/partner.h).
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

namespace core {
struct Game;
}

namespace persistence {

inline constexpr const char* transfersKey = "partnerTransfers";

nlohmann::json savedTransfers(const core::Game& game);  // the stored form: a list, empty for none
// At start-up, before the first save. A transfer stored before its points request left goes back
// to the balance: the partner never had it. One stored after stays out, unknown, for the partner
// to be asked about. An entry that cannot be read is skipped; the ones after it are still settled.
void restoreTransfers(core::Game& game, const std::optional<nlohmann::json>& saved);

}  // namespace persistence
