/*
 * Turns transfer data into form bodies and the partner's answers into settlements, keeping no
 * state between calls. Both bodies hash the raw values first and URL-encode each field afterwards.
 * On the way back, readPartnerAnswer reduces the JSON to a verdict and two optional texts, and the
 * two settlement functions decide from those alone. Missing or odd data therefore ends as Unknown,
 * which neither pays an amount back nor counts it as received.
 */
#include "services/partner_protocol.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/storage/digest.h"
#include "engine/storage/hex.h"
#include "model/number_format.h"

namespace services {
namespace {

using nlohmann::json;

// Explicit ASCII ranges keep the result independent of the locale. formValue shares this test, so
// a name that passes isSendableName is encoded unchanged.
bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string field(const char* key, std::string_view rawValue) {
    return std::string(key) + "=" + formValue(rawValue);
}

std::optional<std::string> echoText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) {
        const double v = value.get<double>();
        if (std::isfinite(v)) return model::formatGeneral(v);
    }
    return std::nullopt;  // null, true, arrays, objects: nothing the partner server would hand out
}

}  // namespace

bool isSendableName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!isNameChar(c)) return false;
    return true;
}

std::string formValue(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char ch : raw) {
        // The decimal point stays: "12.50" reads the same either way and is what the server hashes.
        if (isNameChar(ch) || ch == '.') {
            out += ch;
            continue;
        }
        // Where char is signed, a byte above 0x7F is negative; the cast gives its value from 0 to
        // 255. The two UTF-8 bytes C3 A9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(ch);
        out += '%';
        engine::storage::appendHex(out, byte, engine::storage::HexCase::Upper);
    }
    return out;
}

std::string pointsText(double plainPoints) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", plainPoints);
    return text;
}

std::string userCheckBody(const std::string& deviceId, const std::string& name, const std::string& secret) {
    const std::string hash = engine::sha1Hex(deviceId + name + secret);
    return field("deviceID", deviceId) + "&" + field("checkUser", name) + "&" + field("hash", hash) + "&" +
           field("gameVersion", std::to_string(partnerGameVersion));
}

std::string pointsBody(const std::string& deviceId, const std::string& name, const std::string& points,
                       const std::string& curReps, const std::string& secret) {
    // points and curReps arrive as finished text so that the hash covers exactly the characters
    // sent; formatting either again in between could break the match.
    const std::string hash = engine::sha1Hex(deviceId + name + points + curReps + secret);
    return field("deviceID", deviceId) + "&" + field("user", name) + "&" + field("points", points) + "&" +
           field("curReps", curReps) + "&" + field("hash", hash) + "&" +
           field("gameVersion", std::to_string(partnerGameVersion));
}

PartnerAnswer readPartnerAnswer(std::string_view body) {
    PartnerAnswer answer;
    // The final false makes malformed input yield a discarded value instead of an exception.
    const json parsed = json::parse(body.begin(), body.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return answer;
    const auto status = parsed.find("status");
    if (status == parsed.end()) return answer;
    // Only the JSON number 1 is a success; the text "1" is not.
    if (!status->is_number())
        answer.verdict = PartnerVerdict::OtherStatus;
    else
        answer.verdict = status->get<double>() == 1 ? PartnerVerdict::Accepted : PartnerVerdict::Refused;
    // Read whatever the verdict. A "bulk" that isn't text stays unset, so pointsSettlement leaves
    // such a refusal Unknown.
    if (const auto bulk = parsed.find("bulk"); bulk != parsed.end() && bulk->is_string())
        answer.bulk = bulk->get<std::string>();
    if (const auto reps = parsed.find("cur_reps"); reps != parsed.end()) answer.curReps = echoText(*reps);
    return answer;
}

Settlement pointsSettlement(const PartnerAnswer& answer) {
    if (answer.verdict == PartnerVerdict::Accepted) return Settlement::Received;
    if (answer.verdict == PartnerVerdict::Refused && answer.bulk) return Settlement::NotReceived;
    return Settlement::Unknown;
}

// Compares text, not numbers: "7" and "7.0" would differ and read as Received, so sentReps must
// have the form echoText produces. With "7" sent, an accepted "8" gives Received; "7" gives
// Unknown until lateReceiptsOver, then NotReceived.
Settlement checkSettlement(const PartnerAnswer& answer, std::string_view sentReps, bool lateReceiptsOver) {
    if (answer.verdict != PartnerVerdict::Accepted || !answer.curReps) return Settlement::Unknown;
    if (*answer.curReps != sentReps) return Settlement::Received;
    return lateReceiptsOver ? Settlement::NotReceived : Settlement::Unknown;
}

}  // namespace services
