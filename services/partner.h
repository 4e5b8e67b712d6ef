// Sending the whole balance to a character of the partner game.
#pragma once
#include <string>

namespace app {
struct Game;
}

namespace services {

struct PartnerState {
    int transfersUnderWay = 0;
};

void onSendPointsRow(app::Game& game);  // the "Send Points" row
void sendPointsToPartner(app::Game& game, const std::string& name);

}  // namespace services
