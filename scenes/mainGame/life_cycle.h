// What the game scene does when the application starts, is suspended, resumes or exits.
#pragma once
#include "engine/platform.h"

namespace core {
struct Game;
}

namespace scenes {

// Resume: asks the server time (paying the time away) and starts an ad session. Suspend: keeps the
// verified time as the offline marker and saves. Exit: saves.
bool onSystemEvent(core::Game& game, engine::SystemEvent event);

}  // namespace scenes
