/*
 * Draws small scenes at several screen sizes and reads single pixels back, to check where content
 * lands and how its colours combine. Objects are placed in content units, and the display's
 * metrics say how these map to pixels: a scale, an origin, and bands beside the game where the
 * screen has another shape. A scene is built first, then drawn through render or savePng, and only
 * then are pixels compared; a later change to the scene needs another render to be seen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/sdl/sdl_renderer.h"
#include "support/test_platform.h"

namespace engine {
namespace {

TestPlatform::Options screen(int w, int h) {
    TestPlatform::Options o;
    o.pixelWidth = w, o.pixelHeight = h;
    return o;
}

std::string outPath(const std::string& name) {
    return std::string(KZ_TEST_BINARY_DIR) + "/" + name;
}

// The margin of 15 levels allows for rounding, yet a half-covered edge pixel counts as neither red
// nor black.
bool isRed(Rgb c) {
    return c.r > 240 && c.g < 15 && c.b < 15;
}
bool isBlack(Rgb c) {
    return c.r < 15 && c.g < 15 && c.b < 15;
}

struct RenderCase {
    int width, height;
};

class RenderTest : public testing::TestWithParam<RenderCase> {};

TEST_P(RenderTest, OpaqueRectShowsWhereItIs) {
    const RenderCase c = GetParam();
    TestPlatform hp(screen(c.width, c.height));
    auto& d = hp.display();
    const ScreenMetrics& m = d.metrics();
    auto r = d.newRect(d.sceneLayer(), 40, 20, {1, 0, 0});
    // Puts the anchor at the top left corner, so that x and y give the corner instead of the
    // centre.
    r->anchorX = 0, r->anchorY = 0;
    r->x = 100, r->y = 200;  // content 100..140 x 200..220
    const std::string png =
        outPath("render-" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
    ASSERT_TRUE(hp.savePng(png));
    EXPECT_TRUE(std::filesystem::file_size(png) > 0);
    // From content units to a screen pixel: take off the origin, scale, then step over the band.
    // With a scale of 2 and no origin or band, (101, 201) becomes pixel (202, 402).
    auto px = [&](double cx, double cy) {
        return hp.pixel(static_cast<int>((cx - m.originX) * m.scale + m.bandWidth),
                        static_cast<int>((cy - m.originY) * m.scale + m.bandHeight));
    };
    // The points lie one unit inside the edges or two outside, so that rounding an edge at a
    // fractional scale does not decide the result.
    EXPECT_TRUE(isRed(px(101, 201)));
    EXPECT_TRUE(isRed(px(139, 219)));
    EXPECT_TRUE(isRed(px(120, 210)));
    EXPECT_TRUE(isBlack(px(98, 210)));
    EXPECT_TRUE(isBlack(px(142, 210)));
    EXPECT_TRUE(isBlack(px(120, 198)));
    EXPECT_TRUE(isBlack(px(120, 222)));
}

INSTANTIATE_TEST_SUITE_P(Screens, RenderTest,
                         testing::Values(RenderCase{320, 480}, RenderCase{640, 960}, RenderCase{768, 1024},
                                         RenderCase{640, 1136}, RenderCase{1000, 480}, RenderCase{900, 2400}),
                         [](const testing::TestParamInfo<RenderCase>& info) {
                             // GoogleTest wants these names unique and made of letters, digits and
                             // underscores, which "640x960" is.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(Render, BandsBesideTheGameStayPlainWhateverReachesIntoThem) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1000, 480}, Case{900, 2400}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TestPlatform hp(screen(c.width, c.height));
        auto& d = hp.display();
        const ScreenMetrics& m = d.metrics();
        // Without a band the black checks at the edges would be looking at the game itself.
        ASSERT_TRUE(m.bandWidth > 0 || m.bandHeight > 0);
        auto wide = d.newRect(d.sceneLayer(), 2000, 2000, {1, 0, 0});  // far past every edge
        // Centred here, it covers -840 to 1160 across and -760 to 1240 down.
        wide->x = 160, wide->y = 240;
        hp.render();
        EXPECT_TRUE(isRed(hp.pixel(c.width / 2, c.height / 2)));
        EXPECT_TRUE(isBlack(hp.pixel(0, 0)));
        EXPECT_TRUE(isBlack(hp.pixel(c.width - 1, c.height - 1)));
        // The first band ends at column bandWidth - 1 and the second starts at width - bandWidth,
        // so both black checks sit right at the border. The red one keeps a pixel's distance for
        // rounding. Bands above and below are checked the same way.
        if (m.bandWidth > 0) {
            EXPECT_TRUE(isBlack(hp.pixel(m.bandWidth - 1, c.height / 2)));
            EXPECT_TRUE(isRed(hp.pixel(m.bandWidth + 1, c.height / 2)));
            EXPECT_TRUE(isBlack(hp.pixel(c.width - m.bandWidth, c.height / 2)));
        } else {
            EXPECT_TRUE(isBlack(hp.pixel(c.width / 2, m.bandHeight - 1)));
            EXPECT_TRUE(isRed(hp.pixel(c.width / 2, m.bandHeight + 1)));
            EXPECT_TRUE(isBlack(hp.pixel(c.width / 2, c.height - m.bandHeight)));
        }
    }
}

TEST(Render, AlphaComposesThroughGroupsAndTintMultiplies) {
    TestPlatform hp(screen(320, 480));
    auto& d = hp.display();
    auto g = d.newGroup(d.sceneLayer());
    g->alpha = 0.5;
    auto r = d.newRect(*g, 20, 20, {1, 1, 1});
    r->x = 50, r->y = 50;
    r->alpha = 0.5;  // 0.25 in all over black
    auto t = d.newRect(d.sceneLayer(), 20, 20, {1, 1, 1});
    t->x = 150, t->y = 50;
    // Multiplied channel by channel: white (1, 1, 1) by (0, 1, 0) leaves pure green.
    t->tint = {0, 1, 0};
    hp.render();
    const Rgb dim = hp.pixel(50, 50);
    // 0.5 x 0.5 x 255 is 63.75, so about 64.
    EXPECT_NEAR(dim.r, 64, 3);
    EXPECT_NEAR(dim.g, 64, 3);
    const Rgb green = hp.pixel(150, 50);
    EXPECT_LT(green.r, 5);
    EXPECT_GT(green.g, 250);
    // Hiding the group must hide the rectangle in it, whose own visible flag is left alone.
    g->visible = false;
    hp.render();
    EXPECT_TRUE(isBlack(hp.pixel(50, 50)));
}

TEST(Render, RotatedRectTurnsAboutItsAnchor) {
    TestPlatform hp(screen(640, 960));
    auto& d = hp.display();
    auto r = d.newRect(d.sceneLayer(), 100, 10, {1, 0, 0});
    r->x = 160, r->y = 240;
    r->rotation = 90;
    ASSERT_TRUE(hp.savePng(outPath("render-rotated.png")));
    // The scale is 2, so the bar reaches 100 pixels from its centre along its length and 10
    // across. Turned upright it covers the point 90 below and misses the one 90 to the right;
    // unturned it would be the other way round.
    EXPECT_TRUE(isRed(hp.pixel(320, 480 + 90)));  // 45 points below the centre
    EXPECT_TRUE(isBlack(hp.pixel(320 + 90, 480)));
}

}  // namespace
}  // namespace engine
