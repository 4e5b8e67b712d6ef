/*
 * Asks the device to keep the saved state and hands it a callback that shows the Home Screen
 * advice.
 */
#include "persistence/keep_progress.h"

#include "core/game.h"
#include "core/global_functions.h"
#include "toolkit/ui.h"

namespace persistence {
namespace {

constexpr const char* homeScreenTitle = "Keep your progress";
constexpr const char* homeScreenMessage =
    "Add Kenzuli to your Home Screen (Share, then Add to Home Screen): Safari deletes the progress "
    "of a website that is not visited for seven days.";

}  // namespace

void keepProgress(core::Game& game) {
    // The callback holds game by reference, so game must still exist whenever it runs.
    game.platform.device().keepSavedState([&game] {
        // Without a UI the advice is dropped.
        if (!game.platform.hasUi()) return;
        game.platform.ui().showAlert(homeScreenTitle, homeScreenMessage, {"OK"}, core::emptyListener,
                                     toolkit::AlertCopies::Allowed);
    });
}

}  // namespace persistence
