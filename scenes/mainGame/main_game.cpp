/*
 * Ties the game scene's parts together. The constructor subscribes to the Game's signals, `create`
 * builds the elements and `enter` starts what moves. After that the signals redraw single labels,
 * while a change of screen shape goes through `placeAgain`.
 */
#include "scenes/mainGame/main_game.h"

#include "core/economy.h"
#include "core/game.h"
#include "persistence/server_time.h"
#include "scenes/mainGame/header_labels.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/life_cycle.h"
#include "scenes/mainGame/pending_transfers.h"
#include "scenes/mainGame/shop.h"
#include "scenes/mainGame/shop_rows.h"
#include "scenes/mainGame/tick.h"
#include "services/ads.h"
#include "services/partner.h"

namespace scenes {

MainGame::MainGame(core::Game& game) : game_(game) {
    listening_.push_back(
        game.platform.systemEvents.subscribe([&game](engine::SystemEvent e) { onSystemEvent(game, e); }));
    // These handlers reach into `state_`. `listening_` is the last member declared, so it is
    // destroyed first and no handler outlives that state.
    listening_.push_back(game.balanceChanged.subscribe([this] { redrawBalanceLabel(*this); }));
    listening_.push_back(game.ppsChanged.subscribe([this] { redrawPpsLabel(*this); }));
    listening_.push_back(game.transfersChanged.subscribe([this] { showPendingTransfers(*this); }));
    services::initAds(game);
}

void MainGame::create(engine::Group& view) {
    persistence::fetchServerTime(game_, true);
    // Must come before the building calls: createShop builds on this view, and
    // showPendingTransfers returns early while it is empty.
    state_.view = std::static_pointer_cast<engine::Group>(view.shared_from_this());
    buildLayout(*this);
    createShop(*this);
    showPendingTransfers(*this);  // what the last run left unsettled
    game_.platform.display().onLayoutChange(state_.view, [this] { placeAgain(); });
}

void MainGame::placeAgain() {
    placeHeader(*this);
    fitBalanceLabel(*this);
    placeShop(*this);
    // The info window's content is laid out for its size: it opens again at the new one.
    // It keeps its place among the open windows.
    if (state_.infoWindow && state_.infoWindow->isOpen()) {
        auto& layer = game_.platform.display().modalLayer();
        const std::size_t at = layer.indexOf(state_.infoWindow->view().get());
        state_.infoWindow->close();
        openInfoWindow(*this, state_.infoIndex);
        // openInfoWindow has put the new window into the state by now. If the old one stood at 1,
        // the new one goes to 1 again.
        layer.insert(at, state_.infoWindow->view());
    }
}

void MainGame::enter() {
    core::recalculatePPS(game_);
    startTurning(*this);
    startGameTick(*this);
    services::resumeTransfers(game_);
}

}  // namespace scenes
