// The shop: the bottom icon bar, the list panel with one band of the catalogue, the info window,
// and buying a level after a confirmation.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui.h"

namespace core {
struct Game;
}

namespace scenes {

void createShop(core::Game& game);  // the bar and the empty list below the screen; the bar slides in
void bottomMenuPress(core::Game& game, int icon);    // icon 1 hides the list, 2-4 show a band
bool showStructureList(core::Game& game, int icon);  // fills the list with the icon's band
void clearStructureList(core::Game& game);           // removes every row
void showStructureInfo(core::Game& game, int row);   // `InfoWindow` for the entry of a row (1-based)
void onListSelect(core::Game& game, int row);        // a tap on a row (1-based)
void placeShop(core::Game& game);         // after the screen changed shape: bar, list and rows placed again
void repairBottomMenu(core::Game& game);  // a bar still at its starting place goes to its resting place
// A modal confirmation dialog 10 points inside the visible edges, centred, at `GUIScale`.
void showConfirmDialog(core::Game& game, const std::string& title, const std::string& text,
                       const std::vector<toolkit::ButtonSpec>& buttons,
                       std::function<void(int button)> onRelease);

inline constexpr double listRowHeight = 67;
inline constexpr double bottomMenuHeight = 60;
inline constexpr int themeIconYes = 15;
inline constexpr int themeIconNo = 16;

}  // namespace scenes
