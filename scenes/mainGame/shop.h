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

class MainGame;

void createShop(MainGame& scene);  // the bar and the empty list below the screen; the bar slides in
void bottomMenuPress(MainGame& scene, int icon);    // icon 1 hides the list, 2-4 show a band
bool showStructureList(MainGame& scene, int icon);  // fills the list with the icon's band
void clearStructureList(MainGame& scene);           // removes every row
void showStructureInfo(MainGame& scene, int row);   // `InfoWindow` for the entry of a row (1-based)
void onListSelect(MainGame& scene, int row);        // a tap on a row (1-based)
void placeShop(MainGame& scene);         // after the screen changed shape: bar, list and rows placed again
void repairBottomMenu(MainGame& scene);  // a bar still at its starting place goes to its resting place
// A modal confirmation dialog 10 points inside the visible edges, centred, at `GUIScale`.
void showConfirmDialog(core::Game& game, const std::string& title, const std::string& text,
                       const std::vector<toolkit::ButtonSpec>& buttons,
                       std::function<void(int button)> onRelease);

inline constexpr double listRowHeight = 67;
inline constexpr double bottomMenuHeight = 60;
inline constexpr int themeIconYes = 15;
inline constexpr int themeIconNo = 16;

}  // namespace scenes
