// The verified server time and the points farmed while the game was suspended.
#pragma once
#include <optional>
#include <string>

#include "engine/platform.h"

namespace core {
struct Game;
}

namespace persistence {

inline constexpr double offlineCapSeconds = 28800;  // eight hours
inline constexpr const char* timeServerPath = "/zorvix/appTimestamp.php";

// The time of a server answer, when it is a JSON object whose "time" is a whole number (or a string of
// digits) and whose "hash" is the digest of that time's digits with the salt.
std::optional<double> verifiedServerTime(const std::string& body, const std::string& salt);

void fetchServerTime(core::Game& game, bool grant);  // asks the time server; pays the marker when `grant`

}  // namespace persistence
