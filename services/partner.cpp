#include "services/partner.h"

#include <algorithm>
#include <set>

#include "config/build_settings.h"
#include "core/economy.h"
#include "core/game.h"
#include "core/global_functions.h"
#include "model/scrambled.h"
#include "services/partner_flow.h"
#include "services/partner_protocol.h"
#include "toolkit/ui.h"

namespace services {
namespace {

using flow::TransferPtr;

constexpr const char* requestTitle = "KVG Request";
constexpr const char* responseTitle = "KVG Response";
// Shown when the partner server refuses without saying why.
constexpr const char* genericRefusal = "The transfer was refused.";
// A transfer is stored before its points may leave: without that, a game ended in between would
// not know at its next start that the partner may have counted them.
constexpr const char* cannotStoreMessage =
    "No points were sent: the game cannot save your progress right now (the device's storage is full "
    "or will not let it write), and a transfer must be saved before the points leave. Try again once "
    "the game can save.";

std::string deviceId(core::Game& game) {
    return game.platform.device().info().deviceId;
}

void okAlert(core::Game& game, const char* title, const std::string& message) {
    game.platform.ui().showAlert(title, message, {"OK"}, [](int button) { core::emptyListener(button); });
}

void cannotStore(core::Game& game, const TransferPtr& t) {
    okAlert(game, requestTitle, cannotStoreMessage);
    flow::giveBack(game, t);
}

void onPointsAnswer(core::Game& game, const TransferPtr& t, const engine::HttpResponse& response) {
    if (!flow::underWay(game, t)) return;
    // Only a request that provably never left is as good as a refusal; after a timeout or a lost
    // connection the partner may have counted it.
    Settlement settlement = response.notSent ? Settlement::NotReceived : Settlement::Unknown;
    PartnerAnswer answer;
    if (!response.networkError) {
        answer = readPartnerAnswer(response.body);
        settlement = pointsSettlement(answer);
    }
    switch (settlement) {
        case Settlement::Received:
            return flow::received(game, t);
        case Settlement::NotReceived:
            if (answer.bulk) okAlert(game, responseTitle, *answer.bulk);
            return flow::giveBack(game, t);
        case Settlement::Unknown:
            t->stage = core::TransferStage::Unknown;
            flow::changed(game);
            return flow::keepAsking(game);
    }
}

void sendPoints(core::Game& game, const TransferPtr& t, const std::string& curReps) {
    // Written ahead: the take and this record, "cur_reps" included, are stored before the request
    // leaves, so that a game ended from here on asks the partner at its next start.
    t->stage = core::TransferStage::PointsSent;
    t->curReps = curReps;
    t->sentAt = game.platform.clock().wallSeconds();
    t->countableUntil = game.platform.clock().millis() + core::lateReceiptMs;
    if (!core::requestSaveNow(game)) return cannotStore(game, t);
    flow::changed(game);
    const std::string body = pointsBody(deviceId(game), t->name, pointsText(model::decodeValue(t->taken)),
                                        curReps, config::partnerSharedSecret);
    game.platform.http().post(flow::partnerUrl(game), body,
                              [&game, t](const engine::HttpResponse& r) { onPointsAnswer(game, t, r); });
}

// Nothing has reached the partner that it could count: every failure gives the amount back.
void onUserCheckAnswer(core::Game& game, const TransferPtr& t, const engine::HttpResponse& response) {
    if (!flow::underWay(game, t)) return;
    if (response.networkError) return flow::giveBack(game, t);
    const PartnerAnswer answer = readPartnerAnswer(response.body);
    switch (answer.verdict) {
        case PartnerVerdict::Unreadable:
            return flow::giveBack(game, t);
        case PartnerVerdict::Refused:
        case PartnerVerdict::OtherStatus:
            okAlert(game, responseTitle, answer.bulk.value_or(genericRefusal));
            return flow::giveBack(game, t);
        case PartnerVerdict::Accepted:
            break;
    }
    // Without "cur_reps" request 2 cannot be signed: as unreadable as no status at all.
    if (!answer.curReps) return flow::giveBack(game, t);
    sendPoints(game, t, *answer.curReps);
}

void sendUserCheck(core::Game& game, const TransferPtr& t) {
    t->stage = core::TransferStage::UserCheckSent;
    flow::changed(game);
    game.platform.http().post(flow::partnerUrl(game), flow::userCheckRequest(game, t->name),
                              [&game, t](const engine::HttpResponse& r) { onUserCheckAnswer(game, t, r); });
}

}  // namespace

namespace flow {

bool underWay(core::Game& game, const TransferPtr& t) {
    const auto& list = partnerState(game).transfersUnderWay;
    return std::find(list.begin(), list.end(), t) != list.end();
}

std::string partnerUrl(const core::Game& game) {
    return game.partnerServerUrl + partnerPath;
}

std::string userCheckRequest(core::Game& game, const std::string& name) {
    return userCheckBody(deviceId(game), name, config::partnerSharedSecret);
}

void changed(core::Game& game) {
    game.transfersChanged.notify();
}

// Settled: its amount is no longer stored as under way. The next save stores that together with
// the balance it leaves, in one write.
void settle(core::Game& game, const TransferPtr& t) {
    auto& list = partnerState(game).transfersUnderWay;
    std::erase(list, t);
    changed(game);
    // Left unknown by an earlier run, the next one now waits on being asked about.
    if (!list.empty() && list.front()->stage == core::TransferStage::Unknown) keepAsking(game);
}

// Added to the balance as it stands now, so that points earned meanwhile, and the amount of another
// transfer given back meanwhile, are kept.
void giveBack(core::Game& game, const TransferPtr& t) {
    core::giveBack(game, t->taken);
    settle(game, t);
    nextTurn(game);
}

void received(core::Game& game, const TransferPtr& t) {
    settle(game, t);
    game.KVGname = t->name;
    core::requestSave(game);
    okAlert(game, responseTitle,
            "Points have been succesfully transfered to the KVG character: " + t->name +
                ". Remember that you only receive popularity points once you've submitted a certain "
                "number of farmer points. So keep going! ");
    nextTurn(game);
}

void nextTurn(core::Game& game) {
    const auto& list = partnerState(game).transfersUnderWay;
    if (list.empty()) return;
    const TransferPtr& first = list.front();
    if (first->stage == core::TransferStage::RequestShown && first->confirmed) sendUserCheck(game, first);
}

}  // namespace flow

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
    auto t = std::make_shared<core::TransferUnderWay>(core::TransferUnderWay{core::takeBalance(game)});
    t->name = name;
    partnerState(game).transfersUnderWay.push_back(t);
    // A transfer that could not be stored could not be settled after the game ended: it does not start.
    if (!core::requestSaveNow(game)) {
        std::erase(partnerState(game).transfersUnderWay, t);
        core::giveBack(game, t->taken);
        okAlert(game, requestTitle, cannotStoreMessage);
        return;
    }
    flow::changed(game);
    game.platform.ui().showAlert(
        requestTitle, "Request sent to KVG servers for username: " + name + ". Now waiting for reponse.",
        {"OK"}, [&game, t](int) {
            t->confirmed = true;
            // Its user check waits for every transfer before it to settle.
            flow::nextTurn(game);
        });
}

std::string pendingTransfersText(const core::Game& game, bool withName) {
    if (!game.partner || game.partner->transfersUnderWay.empty()) return "";
    double amount = 0;
    std::set<std::string> names;
    for (const auto& t : game.partner->transfersUnderWay) {
        amount += model::decodeValue(t->taken);
        names.insert(t->name);
    }
    const std::string to =
        !withName ? "" : " to " + (names.size() == 1 ? *names.begin() : std::string("KVG"));
    return "Sending " + pointsText(amount) + to + "\u2026";
}

}  // namespace services
