// A small scene like the game's on the headless platform: it builds, animates and is drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/sdl_renderer.h"
#include "support/test_platform.h"

namespace engine {
namespace {

TEST(Demo, GameLikeSceneAnimatesAndDraws) {
    TestPlatform::Options o;
    // Twice the 320 x 480 units the scene is laid out in, so the "@2x" files are expected below.
    o.pixelWidth = 640, o.pixelHeight = 960;
    TestPlatform hp(o);
    Display& d = hp.display();
    Group& scene = d.sceneLayer();
    const ScreenMetrics& m = d.metrics();

    auto bg = d.newImage(scene, "graphics/bg_forest.png", 320, 480);
    bg->setLeft(0), bg->y = 240;
    hp.tweens().to(bg, {.alpha = 0.3}, 500);
    auto backLight = d.newImage(scene, "graphics/backLight.png", 550, 550);
    backLight->x = 160, backLight->y = 240, backLight->alpha = 0;
    hp.tweens().to(backLight, {.alpha = 0.3}, 2000);
    auto star = d.newImage(scene, "graphics/stars/star1_big.png", 300, 300);
    star->x = 160, star->y = 240;
    auto bar = d.newImage(scene, "graphics/navbar/4-dark-menu-bar.png", 320, 54);
    bar->x = 160, bar->y = 27 + m.originY;
    auto title = d.newText(scene, "KENZULI", {.font = "CF Samurai Bob", .size = 35});
    title->x = 160, title->y = 18 + m.originY;
    auto pps = d.newText(scene, "0 PPS", {.font = "CF Samurai Bob", .size = 20});
    pps->setRight(310 - m.originX), pps->setCenterY(35 + m.originY);
    // Turns by the frame, not by elapsed time: 12 s at 60 frames a second is 720 frames.
    hp.display().addFrameListener([&] {
        star->rotation += 0.5;
        backLight->rotation -= 0.5;
    });
    int fallen = 0;
    hp.timers().every(1000.0 / 7, [&] {
        auto s = d.newImage(
            scene, "graphics/stars/star" + std::to_string(hp.random().range(1, 4)) + "_small.png", 50, 50);
        // x falls anywhere from 0 to 320; the tween's end at 505 puts the centre of the 50-unit
        // star 25 past the bottom edge at 480.
        s->x = 320 * hp.random().range(0, 100) * 0.01, s->y = 0;
        // Weak, so that the completion callback does not itself keep the star alive; lock() gives
        // null if it is already gone.
        std::weak_ptr<Image> weak = s;
        hp.tweens().to(s, {.y = 505, .rotation = 300}, 10000, [weak, &fallen] {
            ++fallen;
            if (auto self = weak.lock()) self->removeSelf();
        });
        // The new star was added on top, so these are raised over it again, in this order, which
        // leaves pps uppermost.
        star->toFront(), bar->toFront(), title->toFront(), pps->toFront();
    });
    hp.advance(12000);
    // At 7 stars a second and a 10 s fall, those started in the first 2 s have landed by now,
    // about 14.
    EXPECT_GT(fallen, 10);
    EXPECT_NEAR(star->rotation, 0.5 * 720, 1);
    // The 6 are the objects made before the timer; 7 x 10 stars are still falling, and landed ones
    // have removed themselves.
    EXPECT_NEAR(static_cast<double>(scene.children().size()), 6 + 70, 2);  // ten seconds of falling stars

    ASSERT_TRUE(bg->texture && star->texture && bar->texture);
    EXPECT_EQ(bg->texture->pixelWidth(), 640);  // the "@2x" file on this screen
    ASSERT_TRUE(hp.savePng(std::string(KZ_TEST_BINARY_DIR) + "/demo-640x960.png"));
    // Raising the title for each new star must not render its text again.
    EXPECT_EQ(title->textureRenders(), 1);
    const Rgb centre = hp.pixel(320, 480);
    EXPECT_GT(centre.r + centre.g + centre.b, 100);  // the big star covers the centre
}

}  // namespace
}  // namespace engine
