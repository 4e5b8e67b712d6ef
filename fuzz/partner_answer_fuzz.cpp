// The partner service's answers, as the transfer reads them: the verdict, the message shown to the
// player, the echoed "cur_reps", which goes back into request 2 and its digest, and what an answer
// settles of a transfer whose points may have reached the partner.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "services/partner_protocol.h"

namespace {

using services::Settlement;

// The answer's "status" as the JSON library reads it: whether it is the number 1, or another number.
struct Status {
    bool one = false, otherNumber = false;
};
Status statusOf(std::string_view body) {
    const auto parsed = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    Status s;
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("status")) return s;
    const auto& status = parsed["status"];
    s.one = status.is_number() && status.get<double>() == 1;
    s.otherNumber = status.is_number() && !s.one;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const services::PartnerAnswer answer = services::readPartnerAnswer(body);
    if (answer.verdict == services::PartnerVerdict::Unreadable && (answer.bulk || answer.curReps))
        fuzzing::broken("an unreadable answer still gave a message or cur_reps");
    if (answer.curReps) {
        // Whatever the server echoes must make a well-formed request 2.
        const std::string request =
            services::pointsBody("device", "Name_1", "12.50", *answer.curReps, "secret");
        int separators = 0;
        for (char c : request) {
            if (c == '&') ++separators;
            if (c == ' ' || c == '\n' || c == '\r' || c == '\0')
                fuzzing::broken("request 2 carries a raw control character");
        }
        if (separators != 5) fuzzing::broken("cur_reps split request 2 into other fields");
    }
    // Only a definite answer settles a transfer: received only on the number 1, not received only
    // on another number the partner stated with a message; a text "1" or no status settles nothing.
    const Status status = statusOf(body);
    const Settlement points = services::pointsSettlement(answer);
    if (points == Settlement::Received && !status.one) fuzzing::broken("received without the status 1");
    if (points == Settlement::NotReceived && !(status.otherNumber && answer.bulk))
        fuzzing::broken("given back without a refusal the partner stated");
    // A later check settles only on a readable count: a moved one is a receipt; the same one is none
    // only once late receipts are over.
    for (const bool over : {false, true}) {
        const Settlement check = services::checkSettlement(answer, "7", over);
        if (check != Settlement::Unknown && (!status.one || !answer.curReps))
            fuzzing::broken("a check settled without a count");
        if (check == Settlement::NotReceived && (!over || *answer.curReps != "7"))
            fuzzing::broken("given back while the partner may still count it");
        if (check == Settlement::Received && *answer.curReps == "7")
            fuzzing::broken("received although the count did not move");
    }
    return 0;
}
