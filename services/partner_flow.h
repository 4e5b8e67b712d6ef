// The steps a partner transfer shares between its start (partner.cpp) and its settling by asking
// the partner (partner_settle.cpp). Not for use outside services/.
#pragma once
#include <memory>
#include <string>

#include "core/clients.h"

namespace core {
struct Game;
}

namespace services::flow {

using TransferPtr = std::shared_ptr<core::TransferUnderWay>;

bool underWay(core::Game& game, const TransferPtr& t);                    // started and not yet settled
std::string partnerUrl(const core::Game& game);                           // where both requests go
std::string userCheckRequest(core::Game& game, const std::string& name);  // request 1's body, signed

void giveBack(core::Game& game, const TransferPtr& t);  // settled without a receipt: the amount back
void received(core::Game& game, const TransferPtr& t);  // settled as counted: name kept, saved, said
void nextTurn(core::Game& game);                        // the first transfer under way goes on
void changed(core::Game& game);                         // notifies `transfersChanged`

void keepAsking(core::Game& game);  // the first transfer is unknown: asked about a minute from now, and on

}  // namespace services::flow
