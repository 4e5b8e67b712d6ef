/*
 * Sets a new game's starting values and destroys the services it owns.
 */
#include "app/game.h"

#include "app/build_settings.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "services/ads.h"
#include "services/invites.h"
#include "services/partner.h"

namespace app {

// Scrambled fields need an encoded zero, not a plain one; launch may replace both URLs afterwards.
Game::Game(platform::Platform& p)
    : platform(p),
      points(model::encodeValue(0)),
      pointsPerSecond(model::encodeValue(0)),
      currentTime(model::encodeValue(0)),
      timeServerUrl(settings::timeServerUrl),
      partnerServerUrl(settings::partnerServerUrl) {}

// Defaulted here because unique_ptr needs the complete service types, which the header only
// forward-declares.
Game::~Game() = default;

}  // namespace app
