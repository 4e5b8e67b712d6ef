// State of the game scene: its fixed elements and the plain values of the tick, the taps and the
// shop. Nothing here is saved. The scene owns it (`MainGame::state`).
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/display.h"
#include "engine/timers.h"
#include "engine/tweens.h"
#include "toolkit/ui.h"

namespace scenes {

struct FallingStar {
    std::shared_ptr<engine::Image> image;
    engine::TweenId fall = 0;  // stopped when a tap consumes the star
};

struct MainGameState {
    // Fixed elements, made once when the scene is created.
    std::shared_ptr<engine::Group> view;  // the scene's own stack
    std::shared_ptr<engine::Image> background, backLight, navBar, bigStar;
    std::shared_ptr<engine::Rect> flashLayer;
    std::shared_ptr<engine::Text> pointsLabel, bonusLabel, rageLabel, ppsLabel, versionLabel;
    // Partner transfers under way: the line and the dim strip behind it, made when first needed.
    std::shared_ptr<engine::Group> pendingLine;
    std::shared_ptr<engine::Text> pendingLabel;
    std::shared_ptr<engine::Rect> pendingBacking;
    engine::FrameListenerId turning = 0;
    double turnedAt = 0;  // the clock when the star was last turned

    // Game tick.
    engine::TimerId starCreator = 0;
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
    std::shared_ptr<toolkit::IconBar> bottomMenu;  // `BottomMenu`
    std::shared_ptr<toolkit::ScrollList> myList;   // `MyList`
    std::shared_ptr<toolkit::Window> infoWindow;   // `InfoWindow` while open
    int infoIndex = 0;                             // the catalogue entry it shows
    int currentTab = 1;
    engine::TweenId barSlide = 0, listSlide = 0;  // the latest slides of the bar and the list
};

}  // namespace scenes
