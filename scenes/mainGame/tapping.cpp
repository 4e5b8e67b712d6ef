/*
 * Each touch on the big star uses up the oldest falling star, and the points it earns are added
 * only when the rising number's tween completes. onStarTouch lets updateStreak read the time since
 * the previous tap before it overwrites lastTapTime, so those two steps must keep their order.
 * checkRageTimeout is the counterpart that drops the rage level again; it shares rageLevel,
 * lastTapTime and the two-second window with the tap path.
 */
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
#include "scenes/mainGame/main_game.h"

namespace scenes {
namespace {

constexpr double streakWindowSeconds = 2;
constexpr double flashAlpha = 0.2;

double secondsSinceLastTap(MainGame& scene) {
    return (scene.game().platform.clock().millis() - scene.state().lastTapTime) * 0.001;
}

// The list must not be empty; onStarTouch checks that before calling.
void consumeOldestStar(MainGame& scene) {
    auto& stars = scene.state().fallingStars;
    FallingStar star = stars.front();
    stars.pop_front();
    scene.game().platform.tweens().cancel(star.fall);
    star.image->removeSelf();
}

// The completion is driven by a timer, not by the grow tween, so that a star rebuilt in between
// still gets its pulse finished and the flash still goes out.
void pulse(MainGame& scene) {
    auto& platform = scene.game().platform;
    platform.tweens().to(scene.state().bigStar, {.xScale = 1.1, .yScale = 1.1}, 50);
    // The timer holds references to the platform and the scene state, so both must outlive these
    // 50 ms.
    platform.timers().after(50, [&platform, &s = scene.state()] {
        platform.tweens().to(s.bigStar, {.xScale = 1, .yScale = 1}, 10);
        // This also removes the rage colour that showRageLevel gives the star during the same tap;
        // the label and the back light keep theirs.
        s.bigStar->tint = engine::white;
        s.flashLayer->alpha = 0;
    });
}

void setRageText(MainGame& scene, int level) {
    auto& label = scene.state().rageLabel;
    label->setText("RAGE " + std::to_string(level));
    label->anchorX = 0;
    label->x = 10 + scene.game().platform.display().metrics().originX;
}

void showRageLevel(MainGame& scene, int level, engine::Color color) {
    auto& s = scene.state();
    s.rageLevel = level;
    setRageText(scene, level);
    setBonus(scene);
    s.rageLabel->tint = color;
    s.bigStar->tint = color;
    s.backLight->tint = color;
}

// Returns the rage multiplier that applies to this tap.
double updateStreak(MainGame& scene) {
    // A tap after a pause sets the streak to 0, and each quick one after it adds 1. With a req of
    // 10 the level starts at a streak of 11, the eleventh quick tap after that first one.
    auto& s = scene.state();
    double multiplier = 1;
    if (secondsSinceLastTap(scene) < streakWindowSeconds) {
        ++s.tapStreak;
        // The loop does not stop at the first match: the last entry whose req is passed decides
        // the multiplier and what is shown, so the order of the table matters.
        for (const auto& rage : model::rageLevels()) {
            if (rage.req < s.tapStreak) {
                multiplier = model::decodeValue(rage.multiplier);
                showRageLevel(scene, rage.level, {rage.starColor.r, rage.starColor.g, rage.starColor.b});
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
    // The value was fixed at the tap; the balance gets it 250 ms later, even if the text has gone
    // by then.
    platform.tweens().to(text, {.y = text->y - 50}, 250, [&game, weak, value] {
        core::addPoints(game, value);
        if (auto t = weak.lock()) t->removeSelf();
    });
}

}  // namespace

bool onStarTouch(MainGame& scene, const engine::TouchEvent& event) {
    auto& game = scene.game();
    auto& s = scene.state();
    // With no star falling, a touch earns nothing and leaves the streak and lastTapTime as they
    // were.
    if (event.phase != engine::TouchPhase::Began || s.fallingStars.empty()) return true;

    game.runningOffline.reset();
    consumeOldestStar(scene);
    if (s.blinkingEnabled) s.flashLayer->alpha = flashAlpha;
    core::buttonRelease(game);
    pulse(scene);
    const double multiplier = updateStreak(scene);
    s.lastTapTime = game.platform.clock().millis();
    const double value = model::tapValue(model::decodeValue(game.pointsPerSecond), multiplier);
    showRisingValue(game, value);
    return true;
}

void checkRageTimeout(MainGame& scene) {
    auto& s = scene.state();
    // The test on rageLevel makes the reset and its save happen once per fall of the level, not on
    // every tick of a quiet spell.
    if (s.rageLevel <= 0 || secondsSinceLastTap(scene) <= streakWindowSeconds) return;
    s.rageLevel = 0;
    setRageText(scene, 0);
    persistence::saveGame(scene.game());
    s.backLight->tint = engine::white;
    s.rageLabel->tint = engine::white;
}

}  // namespace scenes
