// The rewarded friends' stored text, written straight from the map: byte for byte the JSON text
// that the map as a JSON object would give, without building that object (thousands of ids would
// otherwise be copied into a tree at every save after a friend's reward).
#pragma once
#include <optional>
#include <string>

#include "model/rewarded_friends.h"

namespace persistence {

// {"id":true,...} in the map's key order; nothing when an id has no JSON text (not UTF-8).
std::optional<std::string> friendsText(const model::RewardedFriends& friends);

}  // namespace persistence
