// The time server's answer. Raw bodies test the reading of any text; then the input is taken as the
// "time" member's JSON text and signed the ways a server might write its digits, so that mutations
// reach past the digest check into the reading of the time itself.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/build_settings.h"
#include "engine/storage/digest.h"
#include "fuzz_support.h"
#include "model/number_format.h"
#include "persistence/server_time.h"

namespace {

const std::string salt = config::timeHashSalt;

void check(const std::string& body) {
    const auto time = persistence::verifiedServerTime(body, salt);
    if (!time) return;
    if (!std::isfinite(*time) || *time != std::floor(*time))
        fuzzing::broken("a verified time is not a whole number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(text);

    std::vector<std::string> signedTexts{text};
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        signedTexts.push_back(text.substr(1, text.size() - 2));
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_discarded() && value.is_number()) {
        signedTexts.push_back(value.dump());
        signedTexts.push_back(model::formatGeneral(value.get<double>()));
    }
    for (const auto& digits : signedTexts) {
        const std::string hash = engine::sha1Hex(digits + "-" + salt);
        check(R"({"time":)" + text + R"(,"hash":")" + hash + "\"}");
        check(R"({"hash":")" + hash + R"(","time":)" + text + "}");
    }
    return 0;
}
