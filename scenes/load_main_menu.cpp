#include "scenes/load_main_menu.h"

#include <cmath>
#include <utility>

#include "config/build_settings.h"
#include "core/game.h"
#include "persistence/save_load.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/settings.h"

namespace scenes {

bool isTabletScreen(const engine::ScreenMetrics& m) {
    // Measured in screen points, not device pixels: a phone of three pixels a point is no tablet.
    const double width = std::round(m.screenPoints(m.visibleWidth));
    const double height = std::round(m.screenPoints(m.visibleHeight));
    return width >= 1024 || height >= 1024;
}

void LoadMainMenu::create(engine::Group& view) {
    auto& display = game_.platform.display();
    const auto& m = display.metrics();
    background_ = display.newImage(view, "graphics/bg_forest.png", 320, 480);
    background_->x = 160, background_->y = 240, background_->alpha = 0;

    game_.isTablet = isTabletScreen(m);
    game_.GUIScale = game_.isTablet ? 0.5 : 1;

    pBar_ = game_.platform.ui().newProgressBar(view, (320 - 250 + 0.5 * m.originX) * 0.5,
                                               480 - 50 - m.originY, 250);
    pBar_->setValue(0);
    pBar_->view()->alpha = 0;

    title_ = display.newImage(view, "graphics/title.png", 280, 136);
    title_->x = 160, title_->y = 240, title_->alpha = 0;
}

void LoadMainMenu::enter() {
    auto& platform = game_.platform;
    auto& tweens = platform.tweens();
    tweens.to(pBar_->view(), {.alpha = 1}, 500);
    tweens.to(background_, {.alpha = 1}, 500);
    tweens.to(title_, {.alpha = 0.9}, 500);
    // Half a second after the entry itself: the loading below happens within the scene's two
    // seconds, not before them.
    platform.timers().after(500, [this] { leaveLoadingScene("mainGame"); });

    game_.store = persistence::openStore(game_.storePath, config::storeIntegrityKey);
    persistence::followSaving(game_);
    persistence::loadGame(game_);
    // Saved progress is shown even when the store cannot be written; the player is told at once.
    persistence::reportSaving(game_, game_.store->save());
    game_.gFBappID = config::gFBappID;
    pBar_->setValue(0.5);

    auto& audio = platform.audio();
    audio.setMasterVolume(soundOnMasterVolume);
    audio.setChannelVolume(musicChannel, soundOnMusicVolume);
    audio.playMusic(platform.display().assetRoot() + "/" + musicFile, musicChannel, 5000);
    game_.tones.clear();
    for (int n = 1; n <= 7; ++n)
        game_.tones.push_back(
            audio.loadSound(platform.display().assetRoot() + "/sounds/sword" + std::to_string(n) + ".mp3"));
    pBar_->setValue(1);
    loadAhead();
}

// The game scene's large pictures decoded while the bar shows, one a frame from the second frame
// on, so that the scene opens at its two seconds without decoding them first.
void LoadMainMenu::loadAhead() {
    auto pictures = std::make_shared<std::vector<std::string>>(openingPictures(game_));
    auto firstFrame = std::make_shared<bool>(true);
    loadingAhead_ = game_.platform.display().addFrameListener([this, pictures, firstFrame] {
        if (std::exchange(*firstFrame, false)) return;
        if (pictures->empty()) {
            game_.platform.display().removeFrameListener(std::exchange(loadingAhead_, 0));
            return;
        }
        game_.platform.display().loadAhead(pictures->back());
        pictures->pop_back();
    });
}

void LoadMainMenu::leaveLoadingScene(const std::string& sceneName) {
    auto& tweens = game_.platform.tweens();
    tweens.to(pBar_->view(), {.alpha = 0}, 750, [this, sceneName] {
        game_.platform.tweens().to(title_, {.alpha = 0}, 750,
                                   [this, sceneName] { game_.platform.scenes().gotoScene(sceneName); });
    });
}

void LoadMainMenu::exit() {
    game_.platform.display().removeFrameListener(std::exchange(loadingAhead_, 0));
    if (pBar_) pBar_->destroy();
}

}  // namespace scenes
