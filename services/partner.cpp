#include "services/partner.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "app/build_settings.h"
#include "app/game.h"
#include "app/global_functions.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "platform/widgets/ui.h"
#include "services/partner_protocol.h"

namespace services {
namespace {

constexpr const char* responseTitle = "KVG Response";
// Shown when the partner server refuses without saying why.
constexpr const char* genericRefusal = "The transfer was refused.";

struct Transfer {
    std::string name;
    double taken;  // scrambled: the balance this transfer took out
};
using TransferPtr = std::shared_ptr<Transfer>;


std::string partnerUrl(const app::Game& game) {
    return game.partnerServerUrl + partnerPath;
}
std::string deviceId(app::Game& game) {
    return game.platform.device().info().deviceId;
}

void okAlert(app::Game& game, const std::string& message) {
    game.platform.ui().showAlert(responseTitle, message, {"OK"},
                                 [](int button) { app::emptyListener(button); });
}

// Added to the balance as it stands now, so that points earned meanwhile, and the amount of another
// transfer given back meanwhile, are kept. Like the taking, it leaves the label to the next addPoints.
void giveBack(app::Game& game, const Transfer& t) {
    game.points = model::addEncoded(game.points, model::decodeValue(t.taken));
    --partnerState(game).transfersUnderWay;
}

void refuse(app::Game& game, const Transfer& t, const PartnerAnswer& answer) {
    okAlert(game, answer.bulk.value_or(genericRefusal));
    giveBack(game, t);
}

void succeed(app::Game& game, const Transfer& t) {
    --partnerState(game).transfersUnderWay;
    game.KVGname = t.name;
    persistence::saveGame(game);
    okAlert(game, "Points have been succesfully transfered to the KVG character: " + t.name +
                      ". Remember that you only receive popularity points once you've submitted a certain "
                      "number of farmer points. So keep going! ");
}

// What both answers share: a network failure or an unreadable answer gives the amount back, a refusal
// is shown. Returns the answer only when the partner accepted.
std::optional<PartnerAnswer> acceptedAnswer(app::Game& game, const Transfer& t,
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

void onPointsAnswer(app::Game& game, const TransferPtr& t, const platform::HttpResponse& response) {
    if (acceptedAnswer(game, *t, response)) succeed(game, *t);
}

void sendPoints(app::Game& game, const TransferPtr& t, const std::string& curReps) {
    const std::string body = pointsBody(deviceId(game), t->name, pointsText(model::decodeValue(t->taken)),
                                        curReps, app::settings::partnerSharedSecret);
    game.platform.http().post(partnerUrl(game), body,
                              [&game, t](const platform::HttpResponse& r) { onPointsAnswer(game, t, r); });
}

void onUserCheckAnswer(app::Game& game, const TransferPtr& t, const platform::HttpResponse& response) {
    const auto answer = acceptedAnswer(game, *t, response);
    if (!answer) return;
    // Without "cur_reps" request 2 cannot be signed: as unreadable as no status at all.
    if (!answer->curReps) return giveBack(game, *t);
    sendPoints(game, t, *answer->curReps);
}

void sendUserCheck(app::Game& game, const TransferPtr& t) {
    const std::string body = userCheckBody(deviceId(game), t->name, app::settings::partnerSharedSecret);
    game.platform.http().post(partnerUrl(game), body,
                              [&game, t](const platform::HttpResponse& r) { onUserCheckAnswer(game, t, r); });
}

}  // namespace

PartnerState& partnerState(app::Game& game) {
    if (!game.partner) game.partner = std::make_unique<PartnerState>();
    return *game.partner;
}

void onSendPointsRow(app::Game& game) {
    // A remembered name that could never be sent (a damaged store) must not lock the row: ask again.
    if (!game.KVGname.empty() && isSendableName(game.KVGname)) {
        sendPointsToPartner(game, game.KVGname);
        return;
    }
    openUsernameWindow(game);
}

void sendPointsToPartner(app::Game& game, const std::string& name) {
    // "Username" is what an untouched input gives. A name outside the partner game's letters (say from
    // a damaged store) names no character there: nothing is taken for it.
    if (name == "Username" || !isSendableName(name)) return;
    auto t = std::make_shared<Transfer>(Transfer{name, game.points});
    game.points = model::encodeValue(0);
    ++partnerState(game).transfersUnderWay;
    game.platform.ui().showAlert(
        "KVG Request", "Request sent to KVG servers for username: " + name + ". Now waiting for reponse.",
        {"OK"}, [&game, t](int) { sendUserCheck(game, t); });
}

}  // namespace services
