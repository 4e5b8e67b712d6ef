#include "scenes/mainGame/tapping.h"

#include <string>

#include "core/economy.h"
#include "core/game.h"
#include "core/global_functions.h"
#include "model/holdings.h"
#include "model/number_format.h"
#include "model/rage.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/scene_state.h"

namespace scenes {
namespace {

constexpr double streakWindowSeconds = 2;
constexpr double flashAlpha = 0.2;

double secondsSinceLastTap(core::Game& game) {
    return (game.platform.clock().millis() - mainGameState(game).lastTapTime) * 0.001;
}

void consumeOldestStar(core::Game& game) {
    auto& stars = mainGameState(game).fallingStars;
    FallingStar star = stars.front();
    stars.pop_front();
    game.platform.tweens().cancel(star.fall);
    star.image->removeSelf();
}

// The completion is driven by a timer, not by the grow tween, so that a star rebuilt in between
// still gets its pulse finished and the flash still goes out.
void pulse(core::Game& game) {
    auto& tweens = game.platform.tweens();
    tweens.to(mainGameState(game).bigStar, {.xScale = 1.1, .yScale = 1.1}, 50);
    game.platform.timers().after(50, [&game] {
        auto& s = mainGameState(game);
        game.platform.tweens().to(s.bigStar, {.xScale = 1, .yScale = 1}, 10);
        s.bigStar->tint = engine::white;
        s.flashLayer->alpha = 0;
    });
}

void setRageText(core::Game& game, int level) {
    auto& label = mainGameState(game).rageLabel;
    label->setText("RAGE " + std::to_string(level));
    label->anchorX = 0;
    label->x = 10 + game.platform.display().metrics().originX;
}

void showRageLevel(core::Game& game, int level, engine::Color color) {
    auto& s = mainGameState(game);
    s.rageLevel = level;
    setRageText(game, level);
    setBonus(game);
    s.rageLabel->tint = color;
    s.bigStar->tint = color;
    s.backLight->tint = color;
}

// Returns the rage multiplier that applies to this tap.
double updateStreak(core::Game& game) {
    auto& s = mainGameState(game);
    double multiplier = 1;
    if (secondsSinceLastTap(game) < streakWindowSeconds) {
        ++s.tapStreak;
        for (const auto& rage : model::rageLevels()) {
            if (rage.req < s.tapStreak) {
                multiplier = model::decodeValue(rage.multiplier);
                showRageLevel(game, rage.level, {rage.starColor.r, rage.starColor.g, rage.starColor.b});
            }
        }
    } else {
        s.tapStreak = 0;
    }
    return multiplier;
}

void showRisingValue(core::Game& game, double value) {
    auto& platform = game.platform;
    auto& display = platform.display();
    auto text = display.newText(display.overlayLayer(), "+" + model::formatGeneral(value),
                                engine::TextStyle{"Last Ninja", 20});
    text->color = engine::white;
    const int a = platform.random().range(-20, 20);
    const int b = platform.random().range(-20, 20);
    text->x = 160 + a;
    text->y = 240 + display.metrics().originY + b;
    std::weak_ptr<engine::Text> weak = text;
    platform.tweens().to(text, {.y = text->y - 50}, 250, [&game, weak, value] {
        core::addPoints(game, value);
        if (auto t = weak.lock()) t->removeSelf();
    });
}

}  // namespace

bool onStarTouch(core::Game& game, const engine::TouchEvent& event) {
    auto& s = mainGameState(game);
    if (event.phase != engine::TouchPhase::Began || s.fallingStars.empty()) return true;

    game.runningOffline.reset();
    consumeOldestStar(game);
    if (s.blinkingEnabled) s.flashLayer->alpha = flashAlpha;
    core::buttonRelease(game);
    pulse(game);
    const double multiplier = updateStreak(game);
    s.lastTapTime = game.platform.clock().millis();
    const double value = model::tapValue(model::decodeValue(game.pointsPerSecond), multiplier);
    showRisingValue(game, value);
    return true;
}

void checkRageTimeout(core::Game& game) {
    auto& s = mainGameState(game);
    if (s.rageLevel <= 0 || secondsSinceLastTap(game) <= streakWindowSeconds) return;
    s.rageLevel = 0;
    setRageText(game, 0);
    persistence::saveGame(game);
    s.backLight->tint = engine::white;
    s.rageLabel->tint = engine::white;
}

}  // namespace scenes
