// The game scene's face: elements, places, fades, stacking and the turning star.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/economy.h"
#include "engine/sdl/sdl_renderer.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/scene_state.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

class LayoutTest : public GameFixture {
  protected:
    void SetUp() override { startGame(); }
    // Place among the scene view's children; a higher index lies further up in the stack.
    std::size_t stackIndex(const std::shared_ptr<engine::DisplayObject>& o) const {
        return sceneState().view->indexOf(o.get());
    }
};

// The balance label shows the title, not a number, in a game that has earned nothing yet.
TEST_F(LayoutTest, HeaderLabelsShowTheirTextsInTheirPlaces) {
    const auto& s = sceneState();
    EXPECT_EQ(s.pointsLabel->text(), "KENZULI");
    EXPECT_EQ(s.bonusLabel->text(), "20X");
    EXPECT_EQ(s.rageLabel->text(), "RAGE 0");
    EXPECT_EQ(s.ppsLabel->text(), "0 PPS");
    EXPECT_EQ(s.versionLabel->text(), "V.1.1.6");
    EXPECT_DOUBLE_EQ(s.pointsLabel->x, 160);
    EXPECT_DOUBLE_EQ(s.pointsLabel->y, 18);
    // Left-aligned labels keep their left edge, right-aligned ones their right edge.
    EXPECT_DOUBLE_EQ(s.bonusLabel->x - s.bonusLabel->anchorX * s.bonusLabel->scaledWidth(), 10);
    EXPECT_DOUBLE_EQ(s.rageLabel->x - s.rageLabel->anchorX * s.rageLabel->scaledWidth(), 10);
    // The right edge is x plus the part of the width beyond the anchor: all of it for anchor 0,
    // none for anchor 1. Checking edges keeps the test independent of the anchor a label uses.
    EXPECT_DOUBLE_EQ(s.ppsLabel->x + (1 - s.ppsLabel->anchorX) * s.ppsLabel->scaledWidth(), 310);
    EXPECT_DOUBLE_EQ(s.versionLabel->x + (1 - s.versionLabel->anchorX) * s.versionLabel->scaledWidth(), 310);
    EXPECT_DOUBLE_EQ(s.rageLabel->y, 35);
    EXPECT_DOUBLE_EQ(s.bonusLabel->y, 15);
    EXPECT_DOUBLE_EQ(s.navBar->y, 27);
}

// The wait outlasts the back light's fade of 2000 ms. The final opacities differ on purpose: the
// forest and the light stay at 0.3, the bonus and version labels at 0.5, and the flash remains
// invisible.
TEST_F(LayoutTest, ElementsFadeToTheirFinalOpacity) {
    advance(2500);
    const auto& s = sceneState();
    EXPECT_NEAR(s.background->alpha, 0.3, 1e-9);
    EXPECT_NEAR(s.backLight->alpha, 0.3, 1e-9);
    EXPECT_NEAR(s.navBar->alpha, 1, 1e-9);
    EXPECT_NEAR(s.pointsLabel->alpha, 1, 1e-9);
    EXPECT_NEAR(s.rageLabel->alpha, 1, 1e-9);
    EXPECT_NEAR(s.ppsLabel->alpha, 1, 1e-9);
    EXPECT_NEAR(s.bonusLabel->alpha, 0.5, 1e-9);
    EXPECT_NEAR(s.versionLabel->alpha, 0.5, 1e-9);
    EXPECT_NEAR(s.bigStar->alpha, 1, 1e-9);
    EXPECT_EQ(s.flashLayer->alpha, 0);
}

TEST_F(LayoutTest, BackgroundLightStarAndFlashHaveTheirSizesAndPlaces) {
    const auto& s = sceneState();
    struct Case {
        const char* name;
        const engine::DisplayObject* object;
        double width, height, left, top;
    };
    // Left and top are worked out from the anchor and the size. The light is centred on 160, 240
    // and larger than the content, so its left edge is 160 - 275 = -115; the star's is 160 - 150 =
    // 10.
    const Case cases[] = {
        {"background", s.background.get(), 320, 480, 0, 0},  // left-aligned, centred vertically
        {"flashLayer", s.flashLayer.get(), 320, 480, 0, 0},
        {"backLight", s.backLight.get(), 550, 550, 160 - 275, 240 - 275},
        {"bigStar", s.bigStar.get(), 300, 300, 10, 90},
        {"navBar", s.navBar.get(), 320, 54, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.object->width(), c.width);
        EXPECT_EQ(c.object->height(), c.height);
        EXPECT_DOUBLE_EQ(c.object->x - c.object->anchorX * c.object->scaledWidth(), c.left);
        EXPECT_DOUBLE_EQ(c.object->y - c.object->anchorY * c.object->scaledHeight(), c.top);
    }
    // The forest is placed by its left edge, so a wider picture would still start at the left.
    EXPECT_EQ(s.background->anchorX, 0);
    // The flash covers the list and the header too: it lies on the overlay layer, above the scene's stack.
    auto& display = platform->display();
    EXPECT_EQ(s.flashLayer->parent(), &display.overlayLayer());
    EXPECT_GT(display.stage().indexOf(&display.overlayLayer()),
              display.stage().indexOf(&display.sceneLayer()));
}

TEST_F(LayoutTest, FadesAreLinearFromCreation) {
    // SetUp has already started a game, so it is launched again to catch the light early in its
    // fade, with a full second of fading still ahead.
    GameFixture::launch();
    advance(2000);  // the game scene opens now (a frame may pass)
    const auto& s = sceneState();
    ASSERT_TRUE(s.backLight);
    const double before = s.backLight->alpha;
    advance(1000);
    // 0.3 x 1000 / 2000 = 0.15. The tolerance of 0.02 equals about 133 ms of fading.
    EXPECT_NEAR(s.backLight->alpha - before, 0.15, 0.02);  // 0.3 over 2000 ms
}

TEST_F(LayoutTest, RaiseOverlaysPutsFixedElementsAboveFallingStars) {
    advance(1000);  // stars are falling
    ASSERT_FALSE(sceneState().fallingStars.empty());
    scenes::raiseOverlays(scene());
    const auto& s = sceneState();
    // From the lowest to the topmost. The flash is absent because it lies on another layer.
    const std::vector<std::shared_ptr<engine::DisplayObject>> order = {
        s.backLight,   s.bigStar,   s.bottomMenu->view(), s.myList->view(), s.navBar,
        s.pointsLabel, s.rageLabel, s.ppsLabel,           s.versionLabel,   s.bonusLabel};
    const auto n = s.view->children().size();
    // The ten elements must fill the last ten places without a gap: with 15 children the light is
    // at 5 and the bonus label at 14.
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(stackIndex(order[i]), n - order.size() + i) << i;
    EXPECT_EQ(stackIndex(s.background), 0u);
    // The background stays at 0, so the falling stars lie between it and the light.
    for (const auto& star : s.fallingStars) EXPECT_LT(stackIndex(star.image), stackIndex(s.backLight));
}

TEST_F(LayoutTest, StarAndBackLightTurnThirtyDegreesASecondInOppositeWays) {
    const double star = sceneState().bigStar->rotation;
    const double light = sceneState().backLight->rotation;
    advance(1000);  // 60 frames
    // One frame at 60 Hz turns the star by 30 / 60 = 0.5 degrees, so the tolerance allows for one
    // frame more or less.
    EXPECT_NEAR(sceneState().bigStar->rotation - star, 30, 0.51);
    EXPECT_NEAR(sceneState().backLight->rotation - light, -30, 0.51);
}

// The picture's number is one more than the level: level 3 shows star4. Setting the level does not
// itself replace the picture here; buildBigStar does.
TEST_F(LayoutTest, BigStarShowsThePictureOfTheStarLevel) {
    EXPECT_EQ(sceneState().bigStar->path, "graphics/stars/star1_big.png");
    model::setStructureLevel(game->buildings, "Star", 3);
    // A copy of the pointer, not a reference: it keeps the old star alive and reachable after the
    // scene's field points to the new one.
    auto old = sceneState().bigStar;
    // Lets the old star turn by about 15 degrees, so that a rotation of 0 below shows a fresh
    // start.
    advance(500);
    scenes::buildBigStar(scene());
    EXPECT_TRUE(old->isRemoved());
    const auto& star = sceneState().bigStar;
    EXPECT_EQ(star->path, "graphics/stars/star4_big.png");
    EXPECT_EQ(star->alpha, 0);
    EXPECT_EQ(star->rotation, 0);
    EXPECT_EQ(star->tint, engine::white);
    // A fresh star lies on top until the next tick raises the overlays again.
    EXPECT_EQ(sceneState().view->indexOf(star.get()), sceneState().view->children().size() - 1);
    advance(1000);
    EXPECT_NEAR(star->alpha, 1, 1e-9);
}

TEST_F(LayoutTest, StarLevelBeyondThePicturesShowsTheGrandestStar) {
    // Level 40 would ask for picture 41; the number is held at the last picture, 6.
    model::setStructureLevel(game->buildings, "Star", 40);  // saved by some other catalogue
    scenes::buildBigStar(scene());
    EXPECT_EQ(sceneState().bigStar->path, "graphics/stars/star6_big.png");
}

// Ten seconds of play with no income must not replace the title with a zero balance.
TEST_F(LayoutTest, TitleStaysWhileNothingIsEarned) {
    advance(10000);
    EXPECT_EQ(sceneState().pointsLabel->text(), "KENZULI");
}

TEST_F(LayoutTest, ScreenshotShowsTheHeaderTextsInTheirPlaces) {
    advance(3000);
    const auto path = screenshot("game_scene_3s");
    EXPECT_TRUE(std::filesystem::exists(path));
    // White text: count near-white pixels inside each label's box on the drawn frame.
    auto whitePixelsIn = [&](const engine::DisplayObject& label) {
        // The label's opposite corners in content coordinates, which also serve to read the
        // pixels. The box is right only for a label that is not rotated.
        const auto a = label.localToContent({0, 0});
        const auto b = label.localToContent({label.width(), label.height()});
        int count = 0;
        for (int y = int(a.y); y < int(b.y); ++y)
            for (int x = int(a.x); x < int(b.x); ++x) {
                const auto p = platform->pixel(x, y);
                // The comparison adds 1 for a pixel with all three channels above 200, which keeps
                // coloured parts of the picture out of the count.
                count += p.r > 200 && p.g > 200 && p.b > 200;
            }
        return count;
    };
    const auto& s = sceneState();
    for (const auto* label : {s.pointsLabel.get(), s.rageLabel.get(), s.ppsLabel.get()})
        EXPECT_GT(whitePixelsIn(*label), 40) << static_cast<const engine::Text*>(label)->text();
    // The half-transparent labels are dimmer, but still drawn.
    for (const auto* label : {s.bonusLabel.get(), s.versionLabel.get()}) {
        // At an opacity of 0.5 white gives about 127 over black, so these labels could miss the
        // limit of 200 used above; 110 lies just below their dimmest full strokes.
        int lit = 0;
        const auto a = label->localToContent({0, 0});
        const auto b = label->localToContent({label->width(), label->height()});
        for (int y = int(a.y); y < int(b.y); ++y)
            for (int x = int(a.x); x < int(b.x); ++x) lit += platform->pixel(x, y).r > 110;
        EXPECT_GT(lit, 10) << static_cast<const engine::Text*>(label)->text();
    }
    EXPECT_LT(s.rageLabel->localToContent({0, 0}).x, 20);
    EXPECT_GT(s.ppsLabel->localToContent({s.ppsLabel->width(), 0}).x, 300);
}

// A screen of other proportions cuts the content on one axis; the header keeps to the visible edges.
class CutScreenLayoutTest : public GameFixture {};

// Each edge moves inwards by the origin: on the tablet the bar's centre goes from 27 to 53.67,
// which puts its top at the visible top.
TEST_F(CutScreenLayoutTest, HeaderKeepsToTheVisibleEdgesAndTheBalanceToTheVisibleWidth) {
    using Case = Screen;
    // A tablet is cut at the top and the bottom, a tall phone at the sides.
    for (const Case c : {Case{768, 1024, "Desktop"}, Case{640, 1136, "iPhone"}}) {
        SCOPED_TRACE(c.model);
        startGameOn(c);
        const auto& m = platform->display().metrics();
        // Without a cut the expected places would be those of the plain layout and the case would
        // prove nothing.
        ASSERT_GT(m.originX + m.originY, 0);
        const auto& s = sceneState();
        auto left = [](const engine::DisplayObject& o) { return o.x - o.anchorX * o.scaledWidth(); };
        auto right = [](const engine::DisplayObject& o) { return o.x + (1 - o.anchorX) * o.scaledWidth(); };
        EXPECT_DOUBLE_EQ(s.navBar->x, 160);
        EXPECT_DOUBLE_EQ(s.navBar->y, 27 + m.originY);
        EXPECT_DOUBLE_EQ(s.pointsLabel->x, 160);
        EXPECT_DOUBLE_EQ(s.pointsLabel->y, 18 + m.originY);
        EXPECT_DOUBLE_EQ(left(*s.bonusLabel), 10 + m.originX);
        EXPECT_DOUBLE_EQ(s.bonusLabel->y, 15 + m.originY);
        EXPECT_DOUBLE_EQ(left(*s.rageLabel), 10 + m.originX);
        EXPECT_DOUBLE_EQ(s.rageLabel->y, 35 + m.originY);
        EXPECT_DOUBLE_EQ(right(*s.ppsLabel), 310 - m.originX);
        EXPECT_DOUBLE_EQ(s.ppsLabel->y, 35 + m.originY);
        EXPECT_DOUBLE_EQ(right(*s.versionLabel), 310 - m.originX);
        EXPECT_DOUBLE_EQ(s.versionLabel->y, 15 + m.originY);

        // A balance too wide for the screen shrinks until it and a 20-point margin fill the visible
        // width, or the narrower room between the side labels, and never grows back.
        core::addPoints(*game, 1e15);
        const double scale = s.pointsLabel->xScale;
        EXPECT_LT(scale, 1);
        EXPECT_DOUBLE_EQ(s.pointsLabel->yScale, scale);
        // The balance is centred on 160, so the nearer side label limits both halves. If the left
        // labels ended at 70 and the right ones began at 240, the halves would be 90 and 80 and
        // the room 160.
        const double room = 2 * std::min(160 - std::max(right(*s.bonusLabel), right(*s.rageLabel)),
                                         std::min(left(*s.ppsLabel), left(*s.versionLabel)) - 160);
        // The margin shrinks along with the text: a label 380 wide with room for 200 gets 200 /
        // (380 + 20) = 0.5.
        EXPECT_NEAR((s.pointsLabel->width() + 20) * scale, std::min(m.visibleWidth, room), 1e-9);
        // Emptying the stored balance first makes the next text short enough to fit at full size,
        // so an unchanged scale shows that it is kept.
        game->points = model::encodeValue(0);
        core::addPoints(*game, 1);
        EXPECT_EQ(s.pointsLabel->text(), "1.00");
        EXPECT_DOUBLE_EQ(s.pointsLabel->xScale, scale);
    }
}

}  // namespace
