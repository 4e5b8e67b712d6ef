// The game scene's face: elements, places, fades, stacking and the turning star.
#include <gtest/gtest.h>

#include "model/holdings.h"
#include "platform/sdl/sdl_renderer.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/scene_state.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

class LayoutTest : public GameFixture {
protected:
    void SetUp() override { startGame(); }
    std::size_t stackIndex(const std::shared_ptr<platform::DisplayObject>& o) const {
        return scenes::mainGameState(*game).view->indexOf(o.get());
    }
};

TEST_F(LayoutTest, HeaderLabelsShowTheirTextsInTheirPlaces) {
    const auto& s = scenes::mainGameState(*game);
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
    EXPECT_DOUBLE_EQ(s.ppsLabel->x + (1 - s.ppsLabel->anchorX) * s.ppsLabel->scaledWidth(), 310);
    EXPECT_DOUBLE_EQ(s.versionLabel->x + (1 - s.versionLabel->anchorX) * s.versionLabel->scaledWidth(), 310);
    EXPECT_DOUBLE_EQ(s.rageLabel->y, 35);
    EXPECT_DOUBLE_EQ(s.bonusLabel->y, 15);
    EXPECT_DOUBLE_EQ(s.navBar->y, 27);
}

TEST_F(LayoutTest, ElementsFadeToTheirFinalOpacity) {
    advance(2500);
    const auto& s = scenes::mainGameState(*game);
    EXPECT_NEAR(s.background->alpha, 0.3, 1e-9);
    EXPECT_NEAR(s.backLight->alpha, 0.3, 1e-9);
    EXPECT_NEAR(s.navBar->alpha, 1, 1e-9);
    EXPECT_NEAR(s.pointsLabel->alpha, 1, 1e-9);
    EXPECT_NEAR(s.bonusLabel->alpha, 0.5, 1e-9);
    EXPECT_NEAR(s.versionLabel->alpha, 0.5, 1e-9);
    EXPECT_NEAR(s.bigStar->alpha, 1, 1e-9);
    EXPECT_EQ(s.flashLayer->alpha, 0);
}

TEST_F(LayoutTest, FadesAreLinearFromCreation) {
    GameFixture::launch();
    advance(2000);  // the game scene opens now (a frame may pass)
    const auto& s = scenes::mainGameState(*game);
    ASSERT_TRUE(s.backLight);
    const double before = s.backLight->alpha;
    advance(1000);
    EXPECT_NEAR(s.backLight->alpha - before, 0.15, 0.02);  // 0.3 over 2000 ms
}

TEST_F(LayoutTest, RaiseOverlaysPutsFixedElementsAboveFallingStars) {
    advance(1000);  // stars are falling
    ASSERT_FALSE(scenes::mainGameState(*game).fallingStars.empty());
    scenes::raiseOverlays(*game);
    const auto& s = scenes::mainGameState(*game);
    const std::vector<std::shared_ptr<platform::DisplayObject>> order = {
        s.backLight, s.bigStar, s.bottomMenu->view(), s.myList->view(), s.navBar, s.pointsLabel,
        s.rageLabel, s.ppsLabel, s.versionLabel, s.bonusLabel};
    const auto n = s.view->children().size();
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(stackIndex(order[i]), n - order.size() + i) << i;
    EXPECT_EQ(stackIndex(s.background), 0u);
    for (const auto& star : s.fallingStars) EXPECT_LT(stackIndex(star.image), stackIndex(s.backLight));
}

TEST_F(LayoutTest, StarAndBackLightTurnThirtyDegreesASecondInOppositeWays) {
    const double star = scenes::mainGameState(*game).bigStar->rotation;
    const double light = scenes::mainGameState(*game).backLight->rotation;
    advance(1000);  // 60 frames
    EXPECT_NEAR(scenes::mainGameState(*game).bigStar->rotation - star, 30, 0.51);
    EXPECT_NEAR(scenes::mainGameState(*game).backLight->rotation - light, -30, 0.51);
}

TEST_F(LayoutTest, BigStarShowsThePictureOfTheStarLevel) {
    EXPECT_EQ(scenes::mainGameState(*game).bigStar->path, "graphics/stars/star1_big.png");
    model::setStructureLevel(game->buildings, "Star", 3);
    auto old = scenes::mainGameState(*game).bigStar;
    advance(500);
    scenes::buildBigStar(*game);
    EXPECT_TRUE(old->isRemoved());
    const auto& star = scenes::mainGameState(*game).bigStar;
    EXPECT_EQ(star->path, "graphics/stars/star4_big.png");
    EXPECT_EQ(star->alpha, 0);
    EXPECT_EQ(star->rotation, 0);
    EXPECT_EQ(star->tint, platform::white);
    // A fresh star lies on top until the next tick raises the overlays again.
    EXPECT_EQ(scenes::mainGameState(*game).view->indexOf(star.get()),
              scenes::mainGameState(*game).view->children().size() - 1);
    advance(1000);
    EXPECT_NEAR(star->alpha, 1, 1e-9);
}

TEST_F(LayoutTest, StarLevelBeyondThePicturesShowsTheGrandestStar) {
    model::setStructureLevel(game->buildings, "Star", 40);  // saved by some other catalogue
    scenes::buildBigStar(*game);
    EXPECT_EQ(scenes::mainGameState(*game).bigStar->path, "graphics/stars/star6_big.png");
}

TEST_F(LayoutTest, TitleStaysWhileNothingIsEarned) {
    advance(10000);
    EXPECT_EQ(scenes::mainGameState(*game).pointsLabel->text(), "KENZULI");
}

TEST_F(LayoutTest, ScreenshotShowsTheHeaderTextsInTheirPlaces) {
    advance(3000);
    const auto path = screenshot("game_scene_3s");
    EXPECT_TRUE(std::filesystem::exists(path));
    // White text: count near-white pixels inside each label's box on the drawn frame.
    auto whitePixelsIn = [&](const platform::DisplayObject& label) {
        const auto a = label.localToContent({0, 0});
        const auto b = label.localToContent({label.width(), label.height()});
        int count = 0;
        for (int y = int(a.y); y < int(b.y); ++y)
            for (int x = int(a.x); x < int(b.x); ++x) {
                const auto p = platform->pixel(x, y);
                count += p.r > 200 && p.g > 200 && p.b > 200;
            }
        return count;
    };
    const auto& s = scenes::mainGameState(*game);
    for (const auto* label : {s.pointsLabel.get(), s.rageLabel.get(), s.ppsLabel.get()})
        EXPECT_GT(whitePixelsIn(*label), 40) << static_cast<const platform::Text*>(label)->text();
    // The half-transparent labels are dimmer, but still drawn.
    for (const auto* label : {s.bonusLabel.get(), s.versionLabel.get()}) {
        int lit = 0;
        const auto a = label->localToContent({0, 0});
        const auto b = label->localToContent({label->width(), label->height()});
        for (int y = int(a.y); y < int(b.y); ++y)
            for (int x = int(a.x); x < int(b.x); ++x) lit += platform->pixel(x, y).r > 110;
        EXPECT_GT(lit, 10) << static_cast<const platform::Text*>(label)->text();
    }
    EXPECT_LT(s.rageLabel->localToContent({0, 0}).x, 20);
    EXPECT_GT(s.ppsLabel->localToContent({s.ppsLabel->width(), 0}).x, 300);
}

}  // namespace
