// The draw pass leaves out what opaque objects drawn later hide, and nothing else; the picture
// stays the same. Texts stay within the largest texture side.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sdl/sdl_renderer.h"
#include "support/test_platform.h"

namespace engine {
namespace {

TestPlatform::Options phoneAt2x() {  // 640 x 960: two pixels a point
    TestPlatform::Options o;
    o.pixelWidth = 640, o.pixelHeight = 960;
    return o;
}

// The skip setting stays on the display after the call, and the frame statistics afterwards
// describe this render, so the order of two calls matters to a test that reads them.
std::vector<Uint32> frame(TestPlatform& hp, bool skipCovered) {
    hp.display().setSkipCovered(skipCovered);
    hp.render();
    const SDL_Surface* s = hp.sdlRenderer().surface();
    std::vector<Uint32> pixels;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may exceed four times the width, so the row is found in byte
        // steps, then read as 32-bit pixels; any padding at its end stays out of the comparison.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        pixels.insert(pixels.end(), row, row + s->w);
    }
    return pixels;
}

// A small red square under a 100 x 100 grey square at (100, 100): the case sets the cover up.
struct CoverCase {
    const char* name;
    // Runs once the whole scene is in place, so a case changes only what sets it apart.
    std::function<void(Rect& cover, Rect& under)> setUp;
    // Whether the red square counts as hidden; the picture must match either way.
    bool skipped;
};

TEST(DrawPassTest, OnlyWhatAnOpaqueObjectAboveHidesCompletelyIsLeftOut) {
    // The cover spans 100 to 200 points both ways, the red square 140 to 160. Moved to x = 195 it
    // spans 185 to 205 and sticks out by 5; at x = 20 it ends at 30, clear of the cover. Turned by
    // 45 degrees it reaches 14.1 points from its centre, to about 164, and is still hidden.
    const CoverCase cases[] = {
        {"wholly under an opaque rectangle", [](Rect&, Rect&) {}, true},
        {"cover translucent", [](Rect& c, Rect&) { c.alpha = 0.99; }, false},
        {"cover in a translucent group", [](Rect& c, Rect&) { c.parent()->alpha = 0.5; }, false},
        {"cover turned", [](Rect& c, Rect&) { c.rotation = 10; }, false},
        {"cover hidden", [](Rect& c, Rect&) { c.visible = false; }, false},
        {"partly under it", [](Rect&, Rect& u) { u.x = 195; }, false},
        {"beside it", [](Rect&, Rect& u) { u.x = 20; }, false},
        {"above it in the stack", [](Rect&, Rect& u) { u.toFront(); }, false},
        {"turned, wholly under it", [](Rect&, Rect& u) { u.rotation = 45; }, true},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform hp(phoneAt2x());
        auto& d = hp.display();
        auto under = d.newRect(d.sceneLayer(), 20, 20, {1, 0, 0});
        under->x = 150, under->y = 150;
        // The cover sits in a group of its own so that a case can make the parent translucent and
        // leave the cover's own alpha alone.
        auto group = d.newGroup(d.sceneLayer());
        auto cover = d.newRect(*group, 100, 100, {0.5, 0.5, 0.5});
        cover->anchorX = cover->anchorY = 0;
        cover->x = cover->y = 100;
        c.setUp(*cover, *under);
        // The full frame comes first, so the count checked below belongs to the frame that skips.
        const auto all = frame(hp, false);
        const auto skipping = frame(hp, true);
        EXPECT_EQ(hp.display().frameStats().objectsSkipped, c.skipped ? 1 : 0);
        EXPECT_TRUE(all == skipping);
    }
}

TEST(DrawPassTest, PixelsFilledCountEachDrawWithinTheScreen) {
    TestPlatform hp(phoneAt2x());
    auto& d = hp.display();
    auto half = d.newRect(d.sceneLayer(), 100, 100, {1, 0, 0});  // 200 x 200 px, half off the left edge
    half->x = 0, half->y = 240;
    auto turned = d.newRect(d.sceneLayer(), 50, 50, {0, 1, 0});  // 100 x 100 px wherever it turns
    turned->x = 200, turned->y = 100, turned->rotation = 30;
    hp.render();
    const FrameStats& s = d.frameStats();
    EXPECT_EQ(s.screenPixels, 640 * 960);
    // Only the part on the screen counts: 100 x 200 of the first square plus 100 x 100 of the
    // turned one, 30000 in all. The 2 allows for rounding of the turned edges.
    EXPECT_NEAR(static_cast<double>(s.pixelsFilled), 100 * 200 + 100 * 100, 2);
    EXPECT_EQ(s.objectsDrawn, 2);
    auto screenCover = d.newRect(d.sceneLayer(), 320, 480, {0, 0, 1});
    screenCover->x = 160, screenCover->y = 240;
    // The blue rectangle hides both squares, so their 30000 pixels drop out of the sum. The test
    // never switches skipping on: the display does it by default.
    hp.render();
    EXPECT_EQ(d.frameStats().pixelsFilled, 640 * 960);
    EXPECT_EQ(d.frameStats().objectsSkipped, 2);
}

TEST(DrawPassTest, OpaquePiecesOfAFramedPictureHideWhatIsUnderThem) {
    TestPlatform hp(phoneAt2x());
    auto& d = hp.display();
    auto under = d.newRect(d.sceneLayer(), 20, 20, {1, 0, 0});
    under->x = 160, under->y = 240;
    // A picture with alpha whose every pixel is opaque, and one with a transparent corner.
    for (const std::string file : {"themes/theme_7/list_bg.png", "graphics/backLight.png"}) {
        SCOPED_TRACE(file);
        auto picture = d.newImage(d.sceneLayer(), file, 200, 200);
        picture->x = 160, picture->y = 240;
        picture->partX = picture->partY = 0.25, picture->partWidth = picture->partHeight = 0.5;
        // The expected count comes from the very part drawn, the middle half of the picture each
        // way, so a picture with any transparency there must hide nothing.
        const bool solid = picture->texture && picture->texture->opaquePart(0.25, 0.25, 0.5, 0.5);
        const auto all = frame(hp, false);
        const auto skipping = frame(hp, true);
        EXPECT_EQ(d.frameStats().objectsSkipped, solid ? 1 : 0);
        EXPECT_TRUE(all == skipping);
        // Left in place, an opaque first picture would still hide the red square and spoil the
        // count for the second.
        picture->removeSelf();
    }
    auto frameOfList = d.newImage(d.sceneLayer(), "themes/theme_7/list_bg.png", 10, 10);
    ASSERT_TRUE(frameOfList->texture);
    // Pins down the picture the loop relies on: its middle is opaque, so at least one round does
    // expect a skip. The arguments are fractions of the picture, whatever size it is drawn at.
    EXPECT_TRUE(frameOfList->texture->opaquePart(0.25, 0.25, 0.5, 0.5));  // the middle
    EXPECT_FALSE(frameOfList->texture->opaquePart(0, 0.99, 0.01, 0.01));  // a rounded bottom corner
}

struct TextCase {
    int pixelWidth, pixelHeight;
    int digits;
    double shownWidth;  // in points: the label is shrunk to it
};

TEST(DrawPassTest, TextTexturesStayWithinTheLargestTextureSide) {
    for (const TextCase c :
         {TextCase{320, 480, 15, 0}, TextCase{640, 960, 15, 0}, TextCase{320, 480, 300, 300},
          TextCase{640, 960, 300, 300}, TextCase{640, 960, 300, 0}, TextCase{640, 960, 2000, 300}}) {
        SCOPED_TRACE(std::to_string(c.pixelWidth) + " px, " + std::to_string(c.digits) + " digits");
        TestPlatform::Options o;
        o.pixelWidth = c.pixelWidth, o.pixelHeight = c.pixelHeight;
        TestPlatform hp(o);
        auto& d = hp.display();
        auto label = d.newText(d.sceneLayer(), std::string(static_cast<std::size_t>(c.digits), '8') + ".00",
                               TextStyle{"CF Samurai Bob", 35});
        label->x = 160, label->y = 20;
        // One ratio for both directions keeps the letters' shape: a label 6000 points wide shown
        // in 300 would get 0.05.
        if (c.shownWidth > 0) label->xScale = label->yScale = c.shownWidth / label->width();
        hp.render();
        const Size px = label->texturePixels();
        EXPECT_LE(px.width, maxTextureSide);
        EXPECT_LE(px.height, maxTextureSide);
        // An empty texture would pass both limits above, so it is ruled out here.
        EXPECT_GT(px.width, 0);
        const double scale = d.metrics().scale;
        // A label 200 points wide at two pixels a point must get 400 pixels, give or take one. A
        // longer one shown in 300 points should get about 600, within 150. Where neither branch
        // applies, only the limits above are checked.
        if (label->width() * scale <= maxTextureSide * 0.9) {  // drawn as ever, at the screen's scale
            EXPECT_NEAR(px.width, label->width() * scale, 1);
        } else if (c.shownWidth > 0 && c.digits <= 300) {  // at about the size it shows (2000 digits
            // shown in 300 points take at least a pixel each)
            EXPECT_NEAR(px.width, c.shownWidth * scale, c.shownWidth * scale * 0.25);
        }
    }
}

}  // namespace
}  // namespace engine
