// Sending the whole balance to a character of the partner game (KVG) through its web service: a
// user check, then the points. The balance is taken out at the start and given back, added to
// whatever was earned meanwhile, whenever the partner did not count it. The transfer is stored with
// the balance (`PartnerState::transfersUnderWay`) when it starts and again, with its "cur_reps",
// before the points leave; a transfer that cannot be stored does not go on. Once the points request
// may have reached the partner, only a definite answer settles it: otherwise the transfer is
// unknown, its amount stays out (shown as pending) and the partner is asked (partner_settle.cpp).
// Transfers go one at a time: a new one is taken at once and waits for those before it to settle.
#pragma once
#include <memory>
#include <string>

#include "core/clients.h"

namespace core {
struct Game;
}

namespace services {

using core::PartnerState;

PartnerState& partnerState(core::Game& game);  // `game.partner`, made on first use
void onSendPointsRow(core::Game& game);        // the "Send Points" row: the remembered name, or ask for one
void sendPointsToPartner(core::Game& game, const std::string& name);  // starts a transfer of the balance
void openUsernameWindow(core::Game& game);                            // asks for a KVG name, then sends to it
// At the game scene's start and at each resume: asks the partner about a transfer left unknown.
void resumeTransfers(core::Game& game);
// "Sending 4.00 to Kage…" while transfers are under way (their amounts added up), "" when none is;
// "Sending 4.00…" without the name.
std::string pendingTransfersText(const core::Game& game, bool withName = true);

inline constexpr double usernameWindowCloseDelayMs = 200;  // after the input ends

}  // namespace services
