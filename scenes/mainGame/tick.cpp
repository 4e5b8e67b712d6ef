/*
 * A repeating timer drives a tick that must pass two filters, lateness and a count per second,
 * before any game work is done. An accepted tick then runs the autosave, the rage check, a new
 * falling star and a share of the points per second. The stars it queues are the ones taps
 * consume, so a star leaves the list either by landing or by being tapped. startGameTick sets the
 * timestamps before it starts the timer, because onGameTick measures each firing against
 * lastTickTime.
 */
#include "scenes/mainGame/tick.h"

#include <algorithm>
#include <string>

#include "core/economy.h"
#include "core/game.h"
#include "model/game_data.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/main_game.h"
#include "scenes/mainGame/shop.h"
#include "scenes/mainGame/tapping.h"

namespace scenes {
namespace {

std::string smallStarPicture(int n) {
    return "graphics/stars/star" + std::to_string(n) + "_small.png";
}

// Gives a turn of at least 250 degrees in either direction: a first draw of 300 is kept, while 100
// is replaced by a new draw between -500 and -250.
int drawRotationTarget(engine::Random& random) {
    const int first = random.range(0, 500);
    return first < 250 ? random.range(-500, -250) : first;
}

void removeFallenStar(MainGameState& s, const engine::Image* image) {
    auto& stars = s.fallingStars;
    // The oldest star is always the one whose fall ends: falls last equally long and a consumed
    // star's fall is stopped. Search anyway, so the list can never hold a star that has landed.
    const auto it = std::find_if(stars.begin(), stars.end(),
                                 [image](const FallingStar& s) { return s.image.get() == image; });
    if (it == stars.end()) return;
    // This copy keeps the image alive once erase has destroyed the list entry that held it.
    auto star = it->image;
    stars.erase(it);
    star->removeSelf();
}

void makeFallingStar(MainGame& scene) {
    auto& platform = scene.game().platform;
    auto& s = scene.state();
    auto& random = platform.random();
    const int n = random.range(1, 4);
    auto image = platform.display().newImage(*s.view, smallStarPicture(n), 50, 50);
    image->x = 320 * random.range(0, 100) * 0.01;
    image->y = 0;
    const int target = drawRotationTarget(random);
    // The raw pointer serves only as an identity to compare in removeFallenStar; it is not
    // dereferenced there.
    const engine::Image* raw = image.get();
    const auto fall = platform.tweens().to(image, {.y = starFallEndY, .rotation = double(target)}, starFallMs,
                                           [&s, raw] { removeFallenStar(s, raw); });
    image->toFront();
    // Appending keeps the list in order of age, which consumeOldestStar relies on when it takes
    // the front.
    s.fallingStars.push_back({image, fall});
}

// The firing that opens a new second passes uncounted; later ones pass while the counter is
// between 0 and maxClickRate. At a rate of 7 that lets nine through in such a second.
bool letThrough(MainGame& scene) {
    auto& s = scene.state();
    const auto now = scene.game().platform.clock().wallSeconds();
    if (now != s.tickSecond) {
        s.tickSecond = now;
        s.ticksThisSecond = 0;
        return true;
    }
    if (s.ticksThisSecond <= model::gameData::maxClickRate) {
        ++s.ticksThisSecond;
        return true;
    }
    return false;
}

void runAcceptedTick(MainGame& scene) {
    auto& game = scene.game();
    auto& s = scene.state();
    // tickCount starts at 1, so the first save comes with the hundredth accepted tick rather than
    // at once.
    if (s.tickCount % autosavePeriod == 0) persistence::saveGame(game);
    repairBottomMenu(scene);
    checkRageTimeout(scene);
    makeFallingStar(scene);
    const double pps = model::decodeValue(game.pointsPerSecond);
    if (pps > 0) core::addPoints(game, pps / model::gameData::maxClickRate);
    raiseOverlays(scene);
    ++s.tickCount;
}

}  // namespace

void startGameTick(MainGame& scene) {
    auto& s = scene.state();
    auto& platform = scene.game().platform;
    s.lastTickTime = platform.clock().millis();
    s.tickSecond = platform.clock().wallSeconds();
    s.ticksThisSecond = 0;
    s.tickCount = 1;
    // Seventy of them fall at once: from one texture, a renderer that batches draws them in one go.
    platform.display().drawTogether(
        {smallStarPicture(1), smallStarPicture(2), smallStarPicture(3), smallStarPicture(4)});
    s.starCreator = platform.timers().every(tickIntervalMs, [&scene] { onGameTick(scene); });
}

void onGameTick(MainGame& scene) {
    auto& s = scene.state();
    auto& clock = scene.game().platform.clock();
    const double elapsed = clock.millis() - s.lastTickTime;
    // The limit is about 343 ms. A late firing never reaches letThrough, so it does not use up any
    // of the second's allowance.
    if (elapsed < tickLagLimitMs && letThrough(scene)) runAcceptedTick(scene);
    // Updated for refused firings too, so one long stall costs a single tick and the next is
    // measured afresh.
    s.lastTickTime = clock.millis();
}

}  // namespace scenes
