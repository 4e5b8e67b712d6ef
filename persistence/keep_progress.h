// The player's progress kept where the system may drop it: a browser's storage.
#pragma once

namespace core {
struct Game;
}

namespace persistence {

// After a purchase, when the player has shown that their progress matters: the device is asked to
// keep the saved state through storage pressure, and where only the home screen would keep it (Safari
// on an iPhone or iPad) the player is told so, once.
void keepProgress(core::Game& game);

}  // namespace persistence
