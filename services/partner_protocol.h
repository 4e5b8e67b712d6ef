// The partner game's web service as text: the two form bodies the game posts and the reading of
// the answers. Pure functions, no platform: they are fed outside input and fuzzed.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace services {

inline constexpr const char* partnerPath = "/zorvix/kenzuli.php";  // both requests go here
inline constexpr int partnerGameVersion = 16;                      // sent as "gameVersion"

bool isSendableName(std::string_view name);   // non-empty, only letters, digits, "_" and "-"
std::string formValue(std::string_view raw);  // URL-encoded: [A-Za-z0-9_.-] as they are, others %XX
std::string pointsText(double plainPoints);   // "%.2f": 12.5 -> "12.50"

// Request 1, the user check: deviceID, checkUser, hash, gameVersion.
std::string userCheckBody(const std::string& deviceId, const std::string& name, const std::string& secret);
// Request 2, the points: deviceID, user, points, curReps, hash, gameVersion.
std::string pointsBody(const std::string& deviceId, const std::string& name, const std::string& points,
                       const std::string& curReps, const std::string& secret);

enum class PartnerVerdict {
    Unreadable,   // no JSON object, or no "status"
    Accepted,     // "status" is the number 1
    Refused,      // "status" is another number
    OtherStatus,  // "status" of another kind, the text "1" included: no number the partner stated
};

struct PartnerAnswer {
    PartnerVerdict verdict = PartnerVerdict::Unreadable;
    std::optional<std::string> bulk;  // the server's message, when it is a text
    std::optional<std::string>
        curReps;  // "cur_reps" as it is echoed: a text unchanged, a number in general form
};

PartnerAnswer readPartnerAnswer(std::string_view body);  // never throws, whatever the body

// What an answer settles of a transfer whose points request may have reached the partner. Only a
// definite answer settles it; everything else leaves it unknown, its amount out, until asked.
enum class Settlement { Received, NotReceived, Unknown };

// The answer to request 2: status 1 is received; a refusal the partner stated (a number other than
// 1, with its "bulk") is not; anything else (a text "1", no status, no JSON) is unknown.
Settlement pointsSettlement(const PartnerAnswer& answer);

// A user check asked later about such a transfer, whose request 2 carried `sentReps`. The partner's
// "cur_reps" for a character moves with every receipt and only then: another value means it counted
// a transfer since, taken as this one; the same value means it did not, which proves something only
// once the partner can no longer count the request late (`lateReceiptsOver`). The one case this
// cannot tell apart: another device's transfer to the same character in between, taken as this one.
Settlement checkSettlement(const PartnerAnswer& answer, std::string_view sentReps, bool lateReceiptsOver);

}  // namespace services
