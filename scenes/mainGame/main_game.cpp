#include "scenes/mainGame/main_game.h"

#include "core/economy.h"
#include "core/game.h"
#include "persistence/server_time.h"
#include "scenes/mainGame/header_labels.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/life_cycle.h"
#include "scenes/mainGame/pending_transfers.h"
#include "scenes/mainGame/scene_state.h"
#include "scenes/mainGame/shop.h"
#include "scenes/mainGame/shop_rows.h"
#include "scenes/mainGame/tick.h"
#include "services/ads.h"
#include "services/partner.h"

namespace scenes {

MainGameState& mainGameState(core::Game& game) {
    if (!game.sceneState) game.sceneState = std::make_unique<MainGameState>();
    return static_cast<MainGameState&>(*game.sceneState);  // the game scene is the only one keeping state
}

MainGame::MainGame(core::Game& game) : game_(game) {
    game.platform.onSystemEvent = [&game](engine::SystemEvent e) { return onSystemEvent(game, e); };
    setHeaderLabelHooks(game);
    setPendingTransfersHook(game);
    services::initAds(game);
}

void MainGame::create(engine::Group& view) {
    persistence::fetchServerTime(game_, true);
    mainGameState(game_).view = std::static_pointer_cast<engine::Group>(view.shared_from_this());
    buildLayout(game_);
    createShop(game_);
    showPendingTransfers(game_);  // what the last run left unsettled
    game_.platform.display().onLayoutChange(mainGameState(game_).view, [&game = game_] { placeAgain(game); });
}

void MainGame::placeAgain(core::Game& game) {
    auto& s = mainGameState(game);
    placeHeader(game);
    fitBalanceLabel(game);
    placeShop(game);
    // The info window's content is laid out for its size: it opens again at the new one.
    // It keeps its place among the open windows.
    if (s.infoWindow && s.infoWindow->isOpen()) {
        auto& layer = game.platform.display().modalLayer();
        const std::size_t at = layer.indexOf(s.infoWindow->view().get());
        s.infoWindow->close();
        openInfoWindow(game, s.infoIndex);
        layer.insert(at, s.infoWindow->view());
    }
}

void MainGame::enter() {
    core::recalculatePPS(game_);
    startTurning(game_);
    startGameTick(game_);
    services::resumeTransfers(game_);
}

}  // namespace scenes
