/*
 * Turns system events into calls on persistence and the services, working on the shared Game
 * alone; MainGame subscribes it in its constructor and drops the result.
 */
#include "scenes/mainGame/life_cycle.h"

#include "core/game.h"
#include "persistence/save_load.h"
#include "persistence/server_time.h"
#include "services/ads.h"
#include "services/partner.h"

namespace scenes {

bool onSystemEvent(core::Game& game, engine::SystemEvent event) {
    switch (event) {
        case engine::SystemEvent::Resume:
            persistence::fetchServerTime(game, true);
            services::startAdSession(game);
            services::resumeTransfers(game);
            break;
        case engine::SystemEvent::Suspend:
            // Set before saveGame, so the marker is already in the Game when it is saved.
            game.runningOffline = game.currentTime;
            persistence::saveGame(game);
            break;
        case engine::SystemEvent::Exit:
            persistence::saveGame(game);
            break;
        case engine::SystemEvent::Start:
            break;
    }
    return true;
}

}  // namespace scenes
