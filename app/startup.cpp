#include "app/startup.h"

#include "app/game.h"
#include "scenes/load_main_menu.h"
#include "scenes/mainGame/main_game.h"

namespace app {

bool main(Game& game) {
    game.platform.scenes().gotoScene("loadMainMenu");
    return true;
}

void monitorMem(Game& game) {
    // Memory figures went only to the log, which the game never writes; the frame counter stays so
    // that a debugger can watch it.
    ++game.frameCount;
}

void startUp(Game& game) {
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
