#include "app/startup.h"

#include "core/game.h"
#include "persistence/save_load.h"
#include "scenes/load_main_menu.h"
#include "scenes/mainGame/main_game.h"
#include "toolkit/ui.h"

namespace app {

std::unique_ptr<core::Game> launch(engine::Platform& platform, const std::string& serverUrl) {
    platform.setUi(
        toolkit::makeUi(platform.display(), platform.tweens(), platform.timers(), "themes/theme_7/"));
    auto game = std::make_unique<core::Game>(platform);
    game->storePath = platform.device().userDataFolder() + persistence::storeName;
    if (!serverUrl.empty()) game->timeServerUrl = game->partnerServerUrl = serverUrl;
    startUp(*game);
    return game;
}

bool main(core::Game& game) {
    game.platform.scenes().gotoScene("loadMainMenu");
    return true;
}

void monitorMem(core::Game& game) {
    // Memory figures went only to the log, which the game never writes; the frame counter stays so
    // that a debugger can watch it.
    ++game.frameCount;
}

void startUp(core::Game& game) {
    // The services save through this hook: they sit beside persistence, not above it.
    game.saveHooks.save = [&game] { persistence::saveGame(game); };
    game.saveHooks.saveNow = [&game] { return persistence::saveNow(game); };
    auto& platform = game.platform;
    platform.device().setStatusBarHidden(true);
    platform.device().setIdleTimerEnabled(false);
    // Logging is off for the whole run: the game has no log output at all.
    auto& manager = platform.scenes();
    manager.registerScene("loadMainMenu", [&game] { return std::make_unique<scenes::LoadMainMenu>(game); });
    manager.registerScene("mainGame", [&game] { return std::make_unique<scenes::MainGame>(game); });
    main(game);
    if (platform.device().info().isDesktopEnvironment)
        platform.display().addFrameListener([&game] { monitorMem(game); });
}

}  // namespace app
