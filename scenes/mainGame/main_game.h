// The game scene `mainGame`, opened once and never left.
#pragma once
#include "engine/scenes.h"

namespace core {
struct Game;
}

namespace scenes {

class MainGame : public engine::Scene {
  public:
    explicit MainGame(
        core::Game& game);  // loading the module: life-cycle handler, header label hooks, ad client
    void create(engine::Group& view) override;
    void enter() override;

  private:
    static void placeAgain(core::Game& game);  // the screen changed shape: header, shop and info window
    core::Game& game_;
};

}  // namespace scenes
