// The two small helpers the scenes share.
#pragma once

namespace core {

struct Game;

bool emptyListener(int button);  // an alert listener that does nothing
bool buttonRelease(Game& game);  // plays one of the seven tap sounds, chosen at random

}  // namespace core
