// What the shop draws for one catalogue entry: its list row and its info window.
#pragma once
#include <string>

#include "model/game_data.h"
#include "toolkit/ui.h"

namespace core {
struct Game;
}

namespace scenes {

class MainGame;

toolkit::ListRow buildListRow(MainGame& scene, int index);       // background, texts, price line, picture
void openInfoWindow(MainGame& scene, int index);                 // `InfoWindow` with picture, text, stats
std::string statsLine(const model::gameData::Structure& entry);  // "Base PPS: 0.5, Base price: 100, ..."

inline constexpr int themeIconInfo = 14;

}  // namespace scenes
