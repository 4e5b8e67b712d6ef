// The game scene `mainGame`, opened once and never left.
#pragma once
#include "platform/scenes.h"

namespace app {
struct Game;
}

namespace scenes {

class MainGame : public platform::Scene {
public:
    explicit MainGame(app::Game& game);  // loading the module: life-cycle handler and ad client
    void create(platform::Group& view) override;
    void enter() override;

private:
    app::Game& game_;
};

}  // namespace scenes
