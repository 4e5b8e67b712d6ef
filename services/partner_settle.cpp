// Settling a transfer whose outcome is unknown: its points request left and no definite answer
// came (a timeout, a lost connection, an unreadable answer, a game ended or suspended meanwhile).
// The points request is never sent again: the partner refuses a repeated "curReps" only once it
// counted the first, so a second one could be counted as well. Instead the same character is
// checked again (request 1) and its "cur_reps" compared with the one the points request carried
// (services/partner_protocol.h, checkSettlement): at the game scene's start, at each resume, and
// once a minute while the game runs, until an answer settles it.
//
// What a partner server must keep for this: a character's "cur_reps" moves with every receipt, and
// only with a receipt (the development server's is a counter). What this cannot tell apart: a
// transfer from another device to the same character in between, which reads as this one received.
#include "core/game.h"
#include "engine/timers.h"
#include "services/partner.h"
#include "services/partner_flow.h"
#include "services/partner_protocol.h"

namespace services {
namespace {

using flow::TransferPtr;

constexpr double askEveryMs = 60000;

TransferPtr firstUnknown(core::Game& game) {
    const auto& list = partnerState(game).transfersUnderWay;
    if (list.empty() || list.front()->stage != core::TransferStage::Unknown) return nullptr;
    return list.front();
}

void onCheckAnswer(core::Game& game, const TransferPtr& t, bool lateReceiptsOver,
                   const engine::HttpResponse& response) {
    partnerState(game).asking = false;
    if (!flow::underWay(game, t) || response.networkError) return;
    switch (checkSettlement(readPartnerAnswer(response.body), t->curReps, lateReceiptsOver)) {
        case Settlement::Received:
            return flow::received(game, t);
        case Settlement::NotReceived:
            return flow::giveBack(game, t);
        case Settlement::Unknown:
            return;  // asked again at the next occasion
    }
}

// One user check about the first transfer, when it is unknown and no check is under way.
void ask(core::Game& game) {
    auto& state = partnerState(game);
    const TransferPtr t = firstUnknown(game);
    if (!t || state.asking) return;
    state.asking = true;
    // What the partner answers is as it stood when it took the check, which is after it was sent.
    const bool lateReceiptsOver = game.platform.clock().millis() >= t->countableUntil;
    game.platform.http().post(flow::partnerUrl(game), flow::userCheckRequest(game, t->name),
                              [&game, t, lateReceiptsOver](const engine::HttpResponse& r) {
                                  onCheckAnswer(game, t, lateReceiptsOver, r);
                              });
}

}  // namespace

namespace flow {

// A minute from now, and every minute after: the first transfer under way has just become unknown,
// or has just been asked about. Its points request left at most a minute ago, so the next check is
// the first that can prove it was not counted.
void keepAsking(core::Game& game) {
    auto& state = partnerState(game);
    auto& timers = game.platform.timers();
    if (state.settleTimer) timers.cancel(state.settleTimer);
    state.settleTimer = timers.every(askEveryMs, [&game] {
        auto& s = partnerState(game);
        if (!firstUnknown(game)) {
            game.platform.timers().cancel(s.settleTimer);
            s.settleTimer = 0;
            return;
        }
        ask(game);
    });
}

}  // namespace flow

void resumeTransfers(core::Game& game) {
    if (!game.partner || !firstUnknown(game)) return;
    ask(game);
    flow::keepAsking(game);
}

}  // namespace services
