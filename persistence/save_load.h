// The saved state: the store "settings-2" and the routines that save and restore the game.
#pragma once
#include <memory>
#include <string>

#include "engine/storage/store.h"

namespace core {
struct Game;
}

namespace persistence {

inline constexpr const char* storeName = "settings-2";

// Opens (or creates) the store and writes "version" = 1 when it has none. The store itself checks
// every entry's digest as it reads it: a tampered entry reads as absent.
std::unique_ptr<engine::KeyValueStore> openStore(const std::string& path, const std::string& integrityKey);

// Asks the server for the time (which a save always does), then saveNow; says once when it failed.
void saveGame(core::Game& game);
// The six saved values and the transfers under way, in one transaction, now; false when the store
// took no write (then nothing of it is stored).
bool saveNow(core::Game& game);
// Restores them, with a new game's value for each one missing. A transfer the last run left before
// its points request is given back to the balance; one whose points request had left stays out,
// unknown, until the partner is asked (persistence/transfers_saved.h).
void loadGame(core::Game& game);
// After a save, or with the store's save() at start-up: the first time progress cannot be saved the
// player is told so, once; nothing more is said until saving has worked again.
void reportSaving(core::Game& game, bool saved);
// Where the store learns only later whether its writes landed (a browser's storage), what it learns
// is said the same way.
void followSaving(core::Game& game);

}  // namespace persistence
