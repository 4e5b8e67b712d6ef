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

enum class PartnerVerdict { Unreadable, Accepted, Refused };  // no status / the number 1 / anything else

struct PartnerAnswer {
    PartnerVerdict verdict = PartnerVerdict::Unreadable;
    std::optional<std::string> bulk;  // the server's message, when it is a text
    std::optional<std::string>
        curReps;  // "cur_reps" as it is echoed: a text unchanged, a number in general form
};

PartnerAnswer readPartnerAnswer(std::string_view body);  // never throws, whatever the body

}  // namespace services
