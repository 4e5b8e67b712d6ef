#include "persistence/server_time.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "config/build_settings.h"
#include "core/economy.h"
#include "core/game.h"
#include "core/global_functions.h"
#include "engine/storage/digest.h"
#include "model/number_format.h"
#include "model/scrambled.h"
#include "toolkit/ui.h"

namespace persistence {
namespace {

using nlohmann::json;

constexpr const char* alertTitle = "Offline Farming";

// The digits of "time" exactly as the answer gives them, or nothing when it is no whole number.
// Whole floats below 10^14 print without an exponent, as the server wrote them.
std::optional<std::string> timeDigits(const json& time) {
    if (time.is_number_integer() || time.is_number_unsigned()) return time.dump();
    if (time.is_number_float()) {
        const double t = time.get<double>();
        if (!std::isfinite(t) || t != std::floor(t) || std::fabs(t) >= 1e14) return std::nullopt;
        return model::formatGeneral(t);
    }
    if (time.is_string()) {
        const auto& text = time.get_ref<const std::string&>();
        if (text.empty() || text.size() > 18 ||
            !std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return text;
    }
    return std::nullopt;
}

void explainOfflineFarming(core::Game& game) {
    game.platform.ui().showAlert(
        alertTitle,
        "The app will farm points if you close it down. However, please keep the app running in the "
        "background, otherwise the app might not be able to remember how many points you've farmed, and "
        "they will all be lost; i.e. just suspend the app without closing it completely. To claim points "
        "farmed while offline, the app must also have a working internet connection.",
        {"OK"}, core::emptyListener, toolkit::AlertCopies::Allowed);
}

// A marker taken while no verified time was held (time 0), or one later than the verified time now
// (a server clock that went back), measures no time away that the server vouches for.
bool trustedMarker(const core::Game& game) {
    const double marker = model::decodeValue(*game.runningOffline);
    return marker > 0 && model::decodeValue(game.currentTime) >= marker;
}

void payTimeAway(core::Game& game) {
    core::recalculatePPS(game);
    const double elapsed = std::min(
        model::decodeValue(game.currentTime) - model::decodeValue(*game.runningOffline), offlineCapSeconds);
    const double farmed = elapsed * model::decodeValue(game.pointsPerSecond);
    core::addPoints(game, farmed);
    game.platform.ui().showAlert(alertTitle,
                                 "You've been gone for " + model::formatGeneral(elapsed) +
                                     " seconds (max 8 hours). During this time you have farmed " +
                                     model::formatGeneral(farmed) + " points",
                                 {"OK"}, core::emptyListener, toolkit::AlertCopies::Allowed);
    game.runningOffline.reset();
}

void onTimeAnswer(core::Game& game, bool grant, const engine::HttpResponse& response) {
    if (response.networkError) {
        game.currentTime = model::encodeValue(0);
        game.platform.ui().showAlert(alertTitle, "Offline farming requires an active internet connection",
                                     {"OK"});
        return;
    }
    const auto time = verifiedServerTime(response.body, config::timeHashSalt);
    if (!time) {
        game.currentTime = model::encodeValue(0);
        return;
    }
    game.currentTime = model::encodeValue(*time);
    if (!grant) return;
    if (!game.runningOffline) return explainOfflineFarming(game);
    // Nothing is paid for an untrusted marker, and no "0 seconds" is claimed: the player learns how
    // offline farming works, as without a marker, and the marker is spent.
    if (!trustedMarker(game)) {
        game.runningOffline.reset();
        return explainOfflineFarming(game);
    }
    payTimeAway(game);
}

}  // namespace

std::optional<double> verifiedServerTime(const std::string& body, const std::string& salt) {
    const json answer = json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object() || !answer.contains("time")) return std::nullopt;
    const auto digits = timeDigits(answer["time"]);
    if (!digits) return std::nullopt;
    const auto hash = answer.find("hash");
    if (hash == answer.end() || !hash->is_string()) return std::nullopt;
    if (engine::sha1Hex(*digits + "-" + salt) != hash->get_ref<const std::string&>()) return std::nullopt;
    return std::stod(*digits);
}

void fetchServerTime(core::Game& game, bool grant) {
    game.platform.http().get(game.timeServerUrl + timeServerPath,
                             [&game, grant](const engine::HttpResponse& r) { onTimeAnswer(game, grant, r); });
}

}  // namespace persistence
