// The game scene `mainGame`, opened once and never left. It owns its elements and its tick, tap and
// shop state, and hands itself to the code that needs them (layout, header labels, tapping, tick,
// shop, settings); the shared values it plays on stay in the Game.
#pragma once
#include <vector>

#include "engine/observer.h"
#include "engine/scenes.h"
#include "scenes/mainGame/scene_state.h"

namespace core {
struct Game;
}

namespace scenes {

class MainGame : public engine::Scene {
  public:
    // Loading the module: the life-cycle listener, the header labels' and the transfers' listeners,
    // the ad client. Every listener goes with the scene.
    explicit MainGame(core::Game& game);
    MainGame(const MainGame&) = delete;
    MainGame& operator=(const MainGame&) = delete;
    void create(engine::Group& view) override;
    void enter() override;

    core::Game& game() { return game_; }  // the shared state the scene plays on
    const core::Game& game() const { return game_; }
    MainGameState& state() { return state_; }  // the scene's elements and its tick, tap and shop state
    const MainGameState& state() const { return state_; }

  private:
    void placeAgain();  // the screen changed shape: header, shop and info window
    core::Game& game_;
    MainGameState state_;
    std::vector<engine::Subscription> listening_;
};

}  // namespace scenes
