/*
 * Starts the shared state with balance, rate and time as encoded zeros, and passes save requests
 * to hooks that may be unset.
 */
#include "core/game.h"

#include "config/build_settings.h"
#include "model/scrambled.h"

namespace core {

Game::Game(engine::Platform& p)
    : platform(p),
      points(model::encodeValue(0)),
      pointsPerSecond(model::encodeValue(0)),
      currentTime(model::encodeValue(0)),
      timeServerUrl(config::timeServerUrl),
      partnerServerUrl(config::partnerServerUrl) {}

Game::~Game() = default;

void requestSave(Game& game) {
    if (game.saveHooks.save) game.saveHooks.save();
}

bool requestSaveNow(Game& game) {
    // An unset hook short-circuits to false, so it reads as not stored.
    return game.saveHooks.saveNow && game.saveHooks.saveNow();
}

}  // namespace core
