// Sending the whole balance to a character of the partner game (KVG) through its web service: a
// user check, then the points. The balance is taken out at the start and given back, added to
// whatever was earned meanwhile, whenever the transfer does not succeed. Until then the amount is
// saved with the balance (`PartnerState::transfersUnderWay`), so that a game ended meanwhile gets it
// back at its next start.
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

inline constexpr double usernameWindowCloseDelayMs = 200;  // after the input ends

}  // namespace services
