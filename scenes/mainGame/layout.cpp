/*
 * Builds the game scene's pictures and header labels, then keeps them placed, stacked and turning.
 * buildLayout fills the slots of the scene's state, starts their fades, places the header and adds
 * the star; the other functions work on those same slots later. Positions are in a 320 by 480
 * content area, and the header is shifted by the metrics' origin to follow the visible edges.
 */
#include "scenes/mainGame/layout.h"

#include <algorithm>

#include "core/game.h"
#include "model/game_data.h"
#include "model/holdings.h"
#include "model/labels.h"
#include "model/number_format.h"
#include "model/points_per_second.h"
#include "scenes/mainGame/header_labels.h"
#include "scenes/mainGame/main_game.h"
#include "scenes/mainGame/tapping.h"

namespace scenes {
namespace {

using engine::TextStyle;

std::shared_ptr<engine::Text> newHeaderLabel(MainGame& scene, const std::string& text, double size) {
    auto label =
        scene.game().platform.display().newText(*scene.state().view, text, TextStyle{headerFont, size});
    label->color = engine::white;
    return label;
}

// Sets the starting alpha at once, so the object is not drawn at full strength before the tween's
// first step.
void fade(core::Game& game, const std::shared_ptr<engine::DisplayObject>& object, double from, double to,
          double ms) {
    object->alpha = from;
    game.platform.tweens().to(object, {.alpha = to}, ms);
}

void placeLeft(const std::shared_ptr<engine::DisplayObject>& object, double left, double centreY) {
    object->anchorX = 0;
    object->anchorY = 0.5;
    object->x = left;
    object->y = centreY;
}

// With the anchor on the right edge, a longer text grows to the left and stays inside the screen;
// placeLeft is the mirror case.
void placeRight(const std::shared_ptr<engine::DisplayObject>& object, double right, double centreY) {
    object->anchorX = 1;
    object->anchorY = 0.5;
    object->x = right;
    object->y = centreY;
}

// The big star's picture for a "Star" level: level + 1, kept within the pictures that exist, so a
// saved level from an older catalogue still shows a star.
int starPicture(double level) {
    const auto position = model::gameData::positionOf("Star");
    const auto maxLvl = position ? model::gameData::structureAt(*position).maxLvl : std::nullopt;
    // Without a maximum in the catalogue the range shrinks to picture 1. With a maximum of 5,
    // level 0 gives star 1, level 2 gives star 3, and level 5, whose 6 is past the end, gives star
    // 5.
    const double highest = maxLvl ? *maxLvl : 1;
    return static_cast<int>(std::clamp(level + 1, 1.0, highest));
}

std::string bigStarPath(core::Game& game) {
    const int n = starPicture(model::structureLevel(game.buildings, "Star"));
    return "graphics/stars/star" + std::to_string(n) + "_big.png";
}

// Shared by buildLayout and openingPictures, so that the pictures decoded ahead are the ones the
// scene draws.
constexpr const char* backLightPath = "graphics/backLight.png";
constexpr const char* navBarPath = "graphics/navbar/4-dark-menu-bar.png";

}  // namespace

// Sets the text and the left edge but not the height, which placeHeader gives. The label must
// exist already, as it is used without a test.
void setBonus(MainGame& scene) {
    auto& label = scene.state().bonusLabel;
    label->setText(model::formatGeneral(model::bonusFactor) + "X");
    label->anchorX = 0;
    label->x = 10 + scene.game().platform.display().metrics().originX;
}

void buildLayout(MainGame& scene) {
    auto& game = scene.game();
    auto& s = scene.state();
    auto& display = game.platform.display();

    s.background = display.newImage(*s.view, "graphics/bg_forest.png", 320, 480);
    s.background->anchorX = 0;
    s.background->x = 0;
    s.background->y = 240;
    fade(game, s.background, 1, 0.3, 500);

    // Above everything the scene holds, list and header included.
    s.flashLayer = display.newRect(display.overlayLayer(), 320, 480, engine::white);
    s.flashLayer->x = 160;
    s.flashLayer->y = 240;
    s.flashLayer->alpha = 0;

    s.backLight = display.newImage(*s.view, backLightPath, 550, 550);
    s.backLight->x = 160;
    s.backLight->y = 240;
    fade(game, s.backLight, 0, 0.3, 2000);

    s.navBar = display.newImage(*s.view, navBarPath, 320, 54);
    fade(game, s.navBar, 0, 1, 500);
    s.pointsLabel = newHeaderLabel(scene, "KENZULI", 35);
    fade(game, s.pointsLabel, 0, 1, 1000);
    s.bonusLabel = newHeaderLabel(scene, "", 16);
    setBonus(scene);
    fade(game, s.bonusLabel, 0, 0.5, 1000);
    s.rageLabel = newHeaderLabel(scene, "RAGE 0", 20);
    fade(game, s.rageLabel, 0, 1, 1000);
    s.ppsLabel = newHeaderLabel(scene, model::ppsLabelText(game.pointsPerSecond), 20);
    fade(game, s.ppsLabel, 0, 1, 1000);
    s.versionLabel = newHeaderLabel(scene, versionText, 16);
    fade(game, s.versionLabel, 0, 0.5, 1000);
    // Waits until the bar and all the labels are made, because placeHeader uses most of them
    // without testing for null.
    placeHeader(scene);

    buildBigStar(scene);
}

// The origin is added on the left and taken away on the right. An originX of -20 puts the left
// labels at -10 and the version's right edge at 330, still 10 points inside the visible edges.
void placeHeader(MainGame& scene) {
    auto& s = scene.state();
    const auto& m = scene.game().platform.display().metrics();
    s.navBar->x = 160;
    s.navBar->y = 27 + m.originY;
    s.pointsLabel->x = 160;
    s.pointsLabel->y = 18 + m.originY;
    placeLeft(s.bonusLabel, 10 + m.originX, 15 + m.originY);
    placeLeft(s.rageLabel, 10 + m.originX, 35 + m.originY);
    placePpsLabel(scene);
    placeRight(s.versionLabel, 310 - m.originX, 15 + m.originY);
}

// Can be called again when the star's level changes: the old picture is removed and the one for
// the present level fades in, upright. The frame listener of startTurning reads the star from the
// state, so it turns the new one without being restarted.
void buildBigStar(MainGame& scene) {
    auto& game = scene.game();
    auto& s = scene.state();
    if (s.bigStar) s.bigStar->removeSelf();
    s.bigStar = game.platform.display().newImage(*s.view, bigStarPath(game), 300, 300);
    s.bigStar->x = 160;
    s.bigStar->y = 240;
    s.bigStar->rotation = 0;
    s.bigStar->tint = engine::white;
    fade(game, s.bigStar, 0, 1, 1000);
    // This lifts the star over whatever the view already holds, header included; raiseOverlays
    // puts the header and the lists back above it.
    s.bigStar->toFront();
    s.bigStar->setTouchListener([&scene](const engine::TouchEvent& e) { return onStarTouch(scene, e); });
}

void raiseOverlays(MainGame& scene) {
    const auto& s = scene.state();
    const std::shared_ptr<engine::DisplayObject> order[] = {s.backLight,
                                                            s.bigStar,
                                                            s.pendingLine,
                                                            s.bottomMenu ? s.bottomMenu->view() : nullptr,
                                                            s.myList ? s.myList->view() : nullptr,
                                                            s.navBar,
                                                            s.pointsLabel,
                                                            s.rageLabel,
                                                            s.ppsLabel,
                                                            s.versionLabel,
                                                            s.bonusLabel};
    // Each object raised covers those raised before it, so the array runs from bottom to top and
    // the bonus label ends highest. The background is left out and stays beneath; slots that are
    // empty are skipped.
    for (const auto& object : order)
        if (object) object->toFront();
}

// The star's path depends on the holdings, so this is called after the saved game is loaded. The
// loading scene takes the paths from the back, the bar first.
std::vector<std::string> openingPictures(core::Game& game) {
    return {backLightPath, bigStarPath(game), navBarPath};
}

void startTurning(MainGame& scene) {
    auto& platform = scene.game().platform;
    auto& state = scene.state();
    state.turnedAt = platform.clock().millis();
    // The turn follows elapsed time, not the number of frames: a frame 50 ms after the last one
    // adds a twentieth of turnDegreesPerSecond. The listener holds references to the platform and
    // the state, so it must be removed, by the id kept here, before either is gone.
    state.turning = platform.display().addFrameListener([&platform, &s = state] {
        const double now = platform.clock().millis();
        const double degrees = turnDegreesPerSecond * (now - s.turnedAt) / 1000;
        // Moved on even while the star or the light is absent, so that they do not jump by the
        // whole gap once both are there.
        s.turnedAt = now;
        if (!s.bigStar || !s.backLight) return;
        s.bigStar->rotation += degrees;
        s.backLight->rotation -= degrees;
    });
}

}  // namespace scenes
