// Start-up, once per launch: the game built on a platform, the device prepared, the scenes set up,
// the loading scene opened. The game, the benchmarks and the test fixtures all launch through here.
#pragma once
#include <memory>
#include <string>

#include "core/game.h"

namespace app {

// The game on `platform` as every launch builds it: the widget toolkit handed to the platform, a
// Game whose store lives in the platform's user data folder, then startUp. `serverUrl`, when given,
// points both web services elsewhere (tests). The platform must outlive the Game.
std::unique_ptr<core::Game> launch(engine::Platform& platform, const std::string& serverUrl = "");

void startUp(core::Game& game);     // save hooks, status bar hidden, screen awake, scenes registered, `main`
bool main(core::Game& game);        // opens the loading scene; returns true
void monitorMem(core::Game& game);  // per-frame counter of the desktop development environment

}  // namespace app
