// Tapping the big star: the consumed falling star, the flash and pulse, the streak and rage level,
// and the rising tap value that reaches the balance when its rise ends.
#pragma once
#include "engine/display.h"

namespace scenes {

class MainGame;

bool onStarTouch(MainGame& scene, const engine::TouchEvent& event);  // the big star's touch handler
void checkRageTimeout(MainGame& scene);  // rage falls back after more than 2 quiet seconds

}  // namespace scenes
