// The loading scene `loadMainMenu`: restores the saved game, starts the music, loads the tap sounds
// and opens the game scene two seconds after it is entered.
#pragma once
#include <memory>
#include <string>

#include "engine/scenes.h"
#include "toolkit/ui.h"

namespace core {
struct Game;
}

namespace scenes {

inline constexpr const char* musicFile = "sounds/POL-ready-for-action-short.mp3";

class LoadMainMenu : public engine::Scene {
  public:
    explicit LoadMainMenu(core::Game& game) : game_(game) {}
    void create(engine::Group& view) override;
    void enter() override;
    void exit() override;
    void leaveLoadingScene(const std::string& sceneName);  // bar, then title fade out; then the scene opens

    const std::shared_ptr<toolkit::ProgressBar>& progressBar() const { return pBar_; }  // `pBar`

  private:
    void loadAhead();
    core::Game& game_;
    std::shared_ptr<engine::Image> background_, title_;
    std::shared_ptr<toolkit::ProgressBar> pBar_;
    engine::FrameListenerId loadingAhead_ = 0;  // decodes the game scene's pictures, one a frame
};

bool isTabletScreen(const engine::ScreenMetrics& metrics);  // 1024 screen points or more along either side

}  // namespace scenes
