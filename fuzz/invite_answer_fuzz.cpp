// The app-request dialog's answer text: which friends earn. The input is the answer, then (after
// the byte 0x1e) a text whose digit runs are the friends already rewarded. Checked against the plain
// meaning: the runs are the text's digits in order and nothing else, a run counts when its value is
// above 10, and no friend earns twice, nor one already rewarded, nor the request id.
#include <map>
#include <set>
#include <string>

#include "fuzz_support.h"
#include "services/invite_answer.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto fields = fuzzing::splitFields(data, size, "\x1e");
    const std::string& answer = fields[0];
    std::map<std::string, bool> rewarded;
    if (fields.size() > 1)
        for (const auto& run : services::digitRuns(fields[1])) rewarded[run] = true;

    const auto runs = services::digitRuns(answer);
    std::string digits, joined;
    size_t starts = 0;
    for (size_t i = 0; i < answer.size(); ++i) {
        if (!isDigit(answer[i])) continue;
        digits += answer[i];
        if (i == 0 || !isDigit(answer[i - 1])) ++starts;
    }
    for (const auto& run : runs) {
        if (run.empty()) fuzzing::broken("an empty digit run");
        joined += run;
        // Where a run fits a number type, its value decides.
        size_t first = run.find_first_not_of('0');
        if (first == std::string::npos || run.size() - first <= 18) {
            const bool above10 = first != std::string::npos && std::stoull(run.substr(first)) > 10;
            if (above10 != services::countsAsFriendId(run))
                fuzzing::broken("a run's value and its counting disagree");
        }
    }
    if (joined != digits || runs.size() != starts) fuzzing::broken("the runs are not the text's digits");

    const auto friends = services::newlyInvitedFriends(answer, rewarded);
    std::set<std::string> seen;
    std::set<std::string> later(runs.empty() ? runs.end() : runs.begin() + 1, runs.end());
    for (const auto& id : friends) {
        if (!seen.insert(id).second) fuzzing::broken("a friend earns twice in one answer");
        if (rewarded.count(id)) fuzzing::broken("a friend already rewarded earns again");
        if (!later.count(id)) fuzzing::broken("an id that is not a later run earns");
        if (!services::countsAsFriendId(id)) fuzzing::broken("an id of 10 or less earns");
    }
    for (const auto& run : later)
        if (services::countsAsFriendId(run) && !rewarded.count(run) && !seen.count(run))
            fuzzing::broken("a friend who should earn was left out");
    return 0;
}
