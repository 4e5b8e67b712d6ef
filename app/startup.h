// Start-up, once per launch: the device prepared, the scenes set up, the loading scene opened.
#pragma once

namespace app {

struct Game;

void startUp(Game& game);  // status bar hidden, screen kept awake, scenes registered, `main` called
bool main(Game& game);     // opens the loading scene; returns true
void monitorMem(Game& game);  // per-frame counter of the desktop development environment

}  // namespace app
