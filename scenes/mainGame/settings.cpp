/*
 * Runs the action behind a row of the settings band. The shop's list calls onSettingRow for
 * entries that cannot be bought. Audio and blinking flip at once and say so in an alert, a reset
 * asks first, and the other rows go to the services.
 */
#include "scenes/mainGame/settings.h"

#include "core/economy.h"
#include "core/game.h"
#include "core/global_functions.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "scenes/mainGame/main_game.h"
#include "scenes/mainGame/shop.h"
#include "services/ads.h"
#include "services/invites.h"
#include "services/partner.h"

namespace scenes {
namespace {

void settingsAlert(core::Game& game, const std::string& message) {
    game.platform.ui().showAlert("Settings Change", message, {"OK"});
}

void toggleAudio(core::Game& game) {
    auto& audio = game.platform.audio();
    // The master volume is itself the on/off state: turning off writes exactly 0, which this test
    // finds again.
    if (audio.masterVolume() == 0) {
        audio.setMasterVolume(soundOnMasterVolume);
        audio.setChannelVolume(musicChannel, soundOnMusicVolume);
        settingsAlert(game, "Audio was turned on");
    } else {
        settingsAlert(game, "Audio was turned off");
        audio.setMasterVolume(0);
    }
}

void toggleBlinking(MainGame& scene) {
    auto& enabled = scene.state().blinkingEnabled;
    // The message is chosen before the flip, so a value still true reads "turned off".
    settingsAlert(scene.game(), enabled ? "Blinking was turned off" : "Blinking was turned on");
    enabled = !enabled;
}

void confirmReset(core::Game& game) {
    showConfirmDialog(game, "Reset Game", "Are you sure you would like to reset this device?",
                      {{"Yes", themeIconYes}, {"No", themeIconNo}}, [&game](int button) {
                          core::buttonRelease(game);
                          if (button != 2) resetGame(game);
                      });
}

}  // namespace

void resetGame(core::Game& game) {
    // With 250 points addPoints gets -250, the way a purchase is charged; then the field is set to
    // an encoded 0.
    core::addPoints(game, -model::decodeValue(game.points));
    game.points = model::encodeValue(0);
    // Cleared before recalculatePPS and saveGame, so both work on the emptied game.
    game.buildings.clear();
    game.facebookRequests.clear();
    game.KVGname.clear();
    core::recalculatePPS(game);
    persistence::saveGame(game);
}

// Names must match the catalogue's letter for letter; an unknown one does nothing.
void onSettingRow(MainGame& scene, const std::string& name) {
    auto& game = scene.game();
    if (name == "Extra Points")
        services::requestRewardedVideo(game);
    else if (name == "Audio")
        toggleAudio(game);
    else if (name == "Blinking")
        toggleBlinking(scene);
    else if (name == "Send Points")
        services::onSendPointsRow(game);
    else if (name == "Reset game")
        confirmReset(game);
    else if (name == "Facebook")
        services::onFacebookRow(game);
}

}  // namespace scenes
