// The two ways the scene's numbers change: the balance (`addPoints`) and the points per second
// (`recalculatePPS`), each with the header label it keeps up to date.
#pragma once

namespace app {
struct Game;
}

namespace scenes {

void addPoints(app::Game& game, double amount);  // the only way an amount reaches the balance
void recalculatePPS(app::Game& game);            // from the holdings; rewrites `ppsLabel`
void placePpsLabel(app::Game& game);             // right edge 10 points inside the visible right edge

}  // namespace scenes
