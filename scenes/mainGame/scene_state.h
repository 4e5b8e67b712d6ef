// State of the game scene: its fixed elements and the plain values of the tick, the taps and the
// shop. Nothing here is saved. The context holds it for the scene (`sceneState`).
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/game.h"
#include "platform/display.h"
#include "platform/timers.h"
#include "platform/tweens.h"
#include "platform/widgets/ui.h"

namespace scenes {

struct FallingStar {
    std::shared_ptr<platform::Image> image;
    platform::TweenId fall = 0;  // stopped when a tap consumes the star
};

struct MainGameState : core::SceneState {
    // Fixed elements, made once when the scene is created.
    std::shared_ptr<platform::Group> view;  // the scene's own stack
    std::shared_ptr<platform::Image> background, backLight, navBar, bigStar;
    std::shared_ptr<platform::Rect> flashLayer;
    std::shared_ptr<platform::Text> pointsLabel, bonusLabel, rageLabel, ppsLabel, versionLabel;
    // Partner transfers under way: the line and the dim strip behind it, made when first needed.
    std::shared_ptr<platform::Group> pendingLine;
    std::shared_ptr<platform::Text> pendingLabel;
    std::shared_ptr<platform::Rect> pendingBacking;
    platform::FrameListenerId turning = 0;

    // Game tick.
    platform::TimerId starCreator = 0;
    double lastTickTime = 0;
    std::int64_t tickSecond = 0;
    int ticksThisSecond = 0;
    long long tickCount = 1;
    std::deque<FallingStar> fallingStars;  // oldest first

    // Taps and rage.
    int tapStreak = 0;
    int rageLevel = 0;
    double lastTapTime = 0;
    bool blinkingEnabled = true;

    // Shop.
    std::shared_ptr<platform::ui::IconBar> bottomMenu;  // `BottomMenu`
    std::shared_ptr<platform::ui::ScrollList> myList;   // `MyList`
    std::shared_ptr<platform::ui::Window> infoWindow;   // `InfoWindow` while open
    int infoIndex = 0;                                  // the catalogue entry it shows
    int currentTab = 1;
    platform::TweenId barSlide = 0, listSlide = 0;  // the latest slides of the bar and the list
};

// The game scene's state in the context, made on first use.
MainGameState& mainGameState(core::Game& game);

}  // namespace scenes
