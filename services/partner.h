// Sending the whole balance to a character of the partner game (KVG) through its web service: a
// user check, then the points. The balance is taken out at the start and given back, added to
// whatever was earned meanwhile, whenever the transfer does not succeed.
#pragma once
#include <memory>
#include <string>

namespace app {
struct Game;
}
namespace platform::ui {
class Window;
class TextInput;
}  // namespace platform::ui

namespace services {

struct PartnerState {                                      // `game.partner`: what lives between transfers
    int transfersUnderWay = 0;                             // started and not yet settled
    std::shared_ptr<platform::ui::Window> usernameWindow;  // `UsernameWindow` while open
    std::shared_ptr<platform::ui::TextInput> inputName;    // `InputName`, kept alive with its window
};

PartnerState& partnerState(app::Game& game);  // `game.partner`, made on first use
void onSendPointsRow(app::Game& game);  // the "Send Points" row: the remembered name, or ask for one
void sendPointsToPartner(app::Game& game, const std::string& name);  // starts a transfer of the balance
void openUsernameWindow(app::Game& game);                            // asks for a KVG name, then sends to it

inline constexpr double usernameWindowCloseDelayMs = 200;  // after the input ends

}  // namespace services
