// The saved state: the store "settings-2" and the routines that save and restore the game.
#pragma once
#include <memory>
#include <string>

#include "platform/store.h"

namespace core {
struct Game;
}

namespace persistence {

inline constexpr const char* storeName = "settings-2";

// Opens (or creates) the store and writes "version" = 1 when it has none. The store itself checks
// every entry's digest as it reads it: a tampered entry reads as absent.
std::unique_ptr<platform::KeyValueStore> openStore(const std::string& path, const std::string& integrityKey);

void saveGame(core::Game& game);  // writes the six saved values, all in one transaction
void loadGame(core::Game& game);  // restores them, with a new game's value for each one missing

}  // namespace persistence
