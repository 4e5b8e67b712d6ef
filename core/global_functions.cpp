#include "core/global_functions.h"

#include "core/game.h"

namespace core {

bool emptyListener(int) {
    return true;
}

bool buttonRelease(Game& game) {
    if (game.tones.empty()) return true;  // before the loading scene loaded them
    const int n = game.platform.random().range(1, static_cast<int>(game.tones.size()));
    if (const auto& tone = game.tones[n - 1]) game.platform.audio().play(*tone);
    return true;
}

}  // namespace core
