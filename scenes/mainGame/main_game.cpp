#include "scenes/mainGame/main_game.h"

#include "app/game.h"
#include "persistence/server_time.h"
#include "scenes/mainGame/economy.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/shop.h"
#include "scenes/mainGame/tick.h"
#include "services/ads.h"

namespace scenes {

MainGame::MainGame(app::Game& game) : game_(game) {
    game.platform.onSystemEvent = [&game](platform::SystemEvent e) { return persistence::onSystemEvent(game, e); };
    services::initAds(game);
}

void MainGame::create(platform::Group& view) {
    persistence::fetchServerTime(game_, true);
    game_.scene.view = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    buildLayout(game_);
    createShop(game_);
}

void MainGame::enter() {
    recalculatePPS(game_);
    startTurning(game_);
    startGameTick(game_);
}

}  // namespace scenes
