// The settings band's rows, told apart by their names.
#pragma once
#include <string>

namespace core {
struct Game;
}

namespace scenes {

class MainGame;

void onSettingRow(MainGame& scene, const std::string& name);  // runs the row's action
void resetGame(
    core::Game& game);  // forget the balance, the holdings, the rewarded friends and the partner name

inline constexpr double soundOnMasterVolume = 0.2;
inline constexpr double soundOnMusicVolume = 0.3;
inline constexpr int musicChannel = 1;

}  // namespace scenes
