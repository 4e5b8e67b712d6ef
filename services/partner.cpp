#include "services/partner.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "config/build_settings.h"
#include "core/economy.h"
#include "core/game.h"
#include "core/global_functions.h"
#include "model/scrambled.h"
#include "platform/widgets/ui.h"
#include "services/partner_protocol.h"

namespace services {
namespace {

constexpr const char* responseTitle = "KVG Response";
// Shown when the partner server refuses without saying why.
constexpr const char* genericRefusal = "The transfer was refused.";

struct Transfer {
    std::string name;
    std::shared_ptr<core::TransferUnderWay> underWay;  // its amount and stage, as the saved state keeps them
};
using TransferPtr = std::shared_ptr<Transfer>;

std::string partnerUrl(const core::Game& game) {
    return game.partnerServerUrl + partnerPath;
}
std::string deviceId(core::Game& game) {
    return game.platform.device().info().deviceId;
}

void okAlert(core::Game& game, const std::string& message) {
    game.platform.ui().showAlert(responseTitle, message, {"OK"},
                                 [](int button) { core::emptyListener(button); });
}

// The transfer is over: its amount is no longer saved as under way. The next save stores that
// together with the balance it leaves, in one write.
void settle(core::Game& game, const Transfer& t) {
    auto& underWay = partnerState(game).transfersUnderWay;
    std::erase(underWay, t.underWay);
}

// Added to the balance as it stands now, so that points earned meanwhile, and the amount of another
// transfer given back meanwhile, are kept.
void giveBack(core::Game& game, const Transfer& t) {
    core::giveBack(game, t.underWay->taken);
    settle(game, t);
}

void refuse(core::Game& game, const Transfer& t, const PartnerAnswer& answer) {
    okAlert(game, answer.bulk.value_or(genericRefusal));
    giveBack(game, t);
}

void succeed(core::Game& game, const Transfer& t) {
    settle(game, t);
    game.KVGname = t.name;
    core::saveGame(game);
    okAlert(game, "Points have been succesfully transfered to the KVG character: " + t.name +
                      ". Remember that you only receive popularity points once you've submitted a certain "
                      "number of farmer points. So keep going! ");
}

// What both answers share: a network failure or an unreadable answer gives the amount back, a refusal
// is shown. Returns the answer only when the partner accepted.
std::optional<PartnerAnswer> acceptedAnswer(core::Game& game, const Transfer& t,
                                            const platform::HttpResponse& response) {
    if (response.networkError) {
        giveBack(game, t);
        return std::nullopt;
    }
    PartnerAnswer answer = readPartnerAnswer(response.body);
    switch (answer.verdict) {
        case PartnerVerdict::Unreadable:
            giveBack(game, t);
            return std::nullopt;
        case PartnerVerdict::Refused:
            refuse(game, t, answer);
            return std::nullopt;
        case PartnerVerdict::Accepted:
            break;
    }
    return answer;
}

void onPointsAnswer(core::Game& game, const TransferPtr& t, const platform::HttpResponse& response) {
    if (acceptedAnswer(game, *t, response)) succeed(game, *t);
}

void sendPoints(core::Game& game, const TransferPtr& t, const std::string& curReps) {
    const std::string body =
        pointsBody(deviceId(game), t->name, pointsText(model::decodeValue(t->underWay->taken)), curReps,
                   config::partnerSharedSecret);
    t->underWay->stage = core::TransferStage::PointsSent;
    game.platform.http().post(partnerUrl(game), body,
                              [&game, t](const platform::HttpResponse& r) { onPointsAnswer(game, t, r); });
}

void onUserCheckAnswer(core::Game& game, const TransferPtr& t, const platform::HttpResponse& response) {
    const auto answer = acceptedAnswer(game, *t, response);
    if (!answer) return;
    // Without "cur_reps" request 2 cannot be signed: as unreadable as no status at all.
    if (!answer->curReps) return giveBack(game, *t);
    sendPoints(game, t, *answer->curReps);
}

void sendUserCheck(core::Game& game, const TransferPtr& t) {
    const std::string body = userCheckBody(deviceId(game), t->name, config::partnerSharedSecret);
    t->underWay->stage = core::TransferStage::UserCheckSent;
    game.platform.http().post(partnerUrl(game), body,
                              [&game, t](const platform::HttpResponse& r) { onUserCheckAnswer(game, t, r); });
}

}  // namespace

PartnerState& partnerState(core::Game& game) {
    if (!game.partner) game.partner = std::make_unique<PartnerState>();
    return *game.partner;
}

void onSendPointsRow(core::Game& game) {
    // A remembered name that could never be sent (a damaged store) must not lock the row: ask again.
    if (!game.KVGname.empty() && isSendableName(game.KVGname)) {
        sendPointsToPartner(game, game.KVGname);
        return;
    }
    openUsernameWindow(game);
}

void sendPointsToPartner(core::Game& game, const std::string& name) {
    // "Username" is what an untouched input gives. A name outside the partner game's letters (say from
    // a damaged store) names no character there: nothing is taken for it.
    if (name == "Username" || !isSendableName(name)) return;
    auto underWay = std::make_shared<core::TransferUnderWay>(core::TransferUnderWay{core::takeBalance(game)});
    partnerState(game).transfersUnderWay.push_back(underWay);
    auto t = std::make_shared<Transfer>(Transfer{name, underWay});
    game.platform.ui().showAlert(
        "KVG Request", "Request sent to KVG servers for username: " + name + ". Now waiting for reponse.",
        {"OK"}, [&game, t](int) { sendUserCheck(game, t); });
}

}  // namespace services
