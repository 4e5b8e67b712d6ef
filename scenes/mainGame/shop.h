// The shop: the bottom icon bar, the list panel with one band of the catalogue, the info window,
// and buying a level after a confirmation.
#pragma once

namespace app {
struct Game;
}

namespace scenes {

void createShop(app::Game& game);          // the bar and the empty list below the screen; the bar slides in
void bottomMenuPress(app::Game& game, int icon);  // icon 1 hides the list, 2-4 show a band
bool showStructureList(app::Game& game, int icon);  // fills the list with the icon's band
void clearStructureList(app::Game& game);  // removes every row
void showStructureInfo(app::Game& game, int row);  // `InfoWindow` for the entry of a row (1-based)
void onListSelect(app::Game& game, int row);       // a tap on a row (1-based)
void repairBottomMenu(app::Game& game);    // a bar still at its starting place goes to its resting place

inline constexpr double listRowHeight = 67;
inline constexpr double bottomMenuHeight = 60;

}  // namespace scenes
