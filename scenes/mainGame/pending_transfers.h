// What a partner transfer under way is sending, said under the header bar and in the "Send Points"
// row: its amount is out of the balance until the transfer settles, however long that takes, and
// never silently.
#pragma once
#include <string>

namespace core {
struct Game;
}

namespace scenes {

class MainGame;

// "Sending 4.00 to Kage…", hidden when nothing is sent; the settings band's row says it too. The game
// scene runs it whenever `transfersChanged` tells it so.
void showPendingTransfers(MainGame& scene);
void placePendingTransfers(MainGame& scene);  // centred under the header bar, within the visible width
// The "Send Points" row's second line: the transfer under way, or the catalogue's description.
std::string sendPointsRowText(const core::Game& game, const std::string& description);

}  // namespace scenes
