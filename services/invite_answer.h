// Reading the app-request dialog's answer: which invited friends earn a reward. Pure functions on
// outside input, fuzzed.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace services {

std::vector<std::string> digitRuns(std::string_view text);  // every maximal run of 0-9, in order, as text
bool countsAsFriendId(std::string_view run);                // its value is above 10 (leading zeros allowed)

// The friends of `answer` who earn now: the runs after the first (the request id) that count as an
// id and are not in `rewarded`, each once, in the order they first stand.
std::vector<std::string> newlyInvitedFriends(std::string_view answer,
                                             const std::map<std::string, bool>& rewarded);

}  // namespace services
