// The game tick: seven times a second a small star falls and a seventh of the points per second
// reaches the balance. Late firings and bursts over the per-second bound do nothing.
#pragma once

namespace scenes {

class MainGame;

inline constexpr double tickIntervalMs = 1000.0 / 7;        // 1000 / maxClickRate
inline constexpr double tickLagLimitMs = 1000.0 / 7 + 200;  // a firing this late does nothing
inline constexpr int autosavePeriod = 100;                  // every hundredth accepted tick saves
inline constexpr double starFallMs = 10000;
inline constexpr double starFallEndY = 505;

void startGameTick(MainGame& scene);  // resets the tick state and starts `starCreator`
void onGameTick(MainGame& scene);     // one firing of `starCreator`

}  // namespace scenes
