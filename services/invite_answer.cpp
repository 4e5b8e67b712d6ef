/*
 * Picks friend ids out of a dialog answer by its digits alone: "request=900&to[0]=456&to[1]=456"
 * gives the runs 900, 0, 456, 1, 456, and of these only 456 is returned, once.
 */
#include "services/invite_answer.h"

#include <algorithm>
#include <set>

namespace services {
namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::vector<std::string> digitRuns(std::string_view text) {
    std::vector<std::string> runs;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        runs.emplace_back(text.substr(start, i - start));
    }
    return runs;
}

bool countsAsFriendId(std::string_view run) {
    // Compared as digits, not converted: a run may be longer than any number type holds.
    const std::size_t first = std::min(run.find_first_not_of('0'), run.size());
    const std::string_view significant = run.substr(first);
    // At equal length, text order is number order: "0011" is cut to "11" and counts, "10" does
    // not, and a run of zeros is cut to nothing.
    return significant.size() > 2 || (significant.size() == 2 && significant > "10");
}

std::vector<std::string> newlyInvitedFriends(std::string_view answer,
                                             const std::map<std::string, bool>& rewarded) {
    const auto runs = digitRuns(answer);
    std::vector<std::string> friends;
    std::set<std::string_view> seen;  // a long answer may repeat ids many times
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const std::string& run = runs[i];
        // The views in seen point into runs, which must stay unchanged meanwhile. Ids compare as
        // text, so "012" and "12" are different friends.
        if (!countsAsFriendId(run) || rewarded.count(run) || !seen.insert(run).second) continue;
        friends.push_back(run);
    }
    return friends;
}

}  // namespace services
