#include "scenes/mainGame/settings.h"

#include "app/game.h"
#include "app/global_functions.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "scenes/mainGame/economy.h"
#include "scenes/mainGame/shop.h"
#include "services/ads.h"
#include "services/invites.h"
#include "services/partner.h"

namespace scenes {
namespace {

void settingsAlert(app::Game& game, const std::string& message) {
    game.platform.ui().showAlert("Settings Change", message, {"OK"});
}

void toggleAudio(app::Game& game) {
    auto& audio = game.platform.audio();
    if (audio.masterVolume() == 0) {
        audio.setMasterVolume(soundOnMasterVolume);
        audio.setChannelVolume(musicChannel, soundOnMusicVolume);
        settingsAlert(game, "Audio was turned on");
    } else {
        settingsAlert(game, "Audio was turned off");
        audio.setMasterVolume(0);
    }
}

void toggleBlinking(app::Game& game) {
    auto& enabled = game.scene.blinkingEnabled;
    settingsAlert(game, enabled ? "Blinking was turned off" : "Blinking was turned on");
    enabled = !enabled;
}

void confirmReset(app::Game& game) {
    showConfirmDialog(game, "Reset Game", "Are you sure you would like to reset this device?",
                      {{"Yes", themeIconYes}, {"No", themeIconNo}}, [&game](int button) {
                          app::buttonRelease(game);
                          if (button != 2) resetGame(game);
                      });
}

}  // namespace

void resetGame(app::Game& game) {
    addPoints(game, -model::decodeValue(game.points));
    game.points = model::encodeValue(0);
    game.buildings.clear();
    game.facebookRequests.clear();
    game.KVGname.clear();
    recalculatePPS(game);
    persistence::saveGame(game);
}

void onSettingRow(app::Game& game, const std::string& name) {
    if (name == "Extra Points") services::requestRewardedVideo(game);
    else if (name == "Audio") toggleAudio(game);
    else if (name == "Blinking") toggleBlinking(game);
    else if (name == "Send Points") services::onSendPointsRow(game);
    else if (name == "Reset game") confirmReset(game);
    else if (name == "Facebook") services::onFacebookRow(game);
}

}  // namespace scenes
