// The partner service's answers, as the transfer reads them: the verdict, the message shown to the
// player and the echoed "cur_reps", which goes back into request 2 and its digest.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "services/partner_protocol.h"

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
    return 0;
}
