/*
 * Checks which picture file is loaded for a screen, and when a text is measured and its texture
 * drawn anew. The picture tests write small one-colour files into a temporary folder and use it as
 * the asset root, so a texture's width or a pixel's colour tells which file was picked. The text
 * tests need no such folder and follow a count of texture renders instead. Sizes and places are
 * given in points, while pixels are read from the rendered frame in device pixels, two to a point
 * on a 640 x 960 screen.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/sdl/sdl_renderer.h"
#include "support/test_platform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Makes the folders first, since saving a PNG does not create them. The colour is mapped through
// the surface's own format, fully opaque, and the surface is freed here once saved.
void writePng(const fs::path& path, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    fs::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// An asset root with a red "a.png" whose green "@2x" twin is twice as large, "b.png" alone,
// "c.png" with a "@2x" and a "@4x" twin, and "d@2x.png" without its plain file (as the browser's
// package carries it).
class ImagesTest : public testing::Test {
  protected:
    // The process id keeps test programs running side by side out of each other's folder. Tests
    // within one process run in turn and can reuse the name, as each removes the folder at its
    // end.
    fs::path root = fs::temp_directory_path() / ("kz-images-" + std::to_string(::getpid()));
    void SetUp() override {
        writePng(root / "graphics/a.png", 10, 10, 255, 0, 0);
        writePng(root / "graphics/a@2x.png", 20, 20, 0, 255, 0);
        writePng(root / "graphics/b.png", 10, 10, 0, 0, 255);
        writePng(root / "graphics/c.png", 10, 10, 0, 0, 255);
        writePng(root / "graphics/c@2x.png", 20, 20, 0, 0, 255);
        writePng(root / "graphics/c@4x.png", 40, 40, 0, 0, 255);
        writePng(root / "graphics/d@2x.png", 20, 20, 0, 0, 255);
    }
    void TearDown() override { fs::remove_all(root); }
    TestPlatform::Options screen(int w, int h, const std::string& model = "Desktop") {
        TestPlatform::Options o;
        o.pixelWidth = w, o.pixelHeight = h, o.model = model, o.assetRoot = root.string();
        return o;
    }
};

// At 320 points across, 640 pixels make 2 a point and 1170 about 3.7. The last case therefore
// takes the "@4x" file of c, while a, which has none, stays with its "@2x".
TEST_F(ImagesTest, TwinsChosenByTheRealPixelSize) {
    struct Case {
        int w, h;
        const char* model;
        int a, c;  // texture widths: a has a "@2x" twin, c a "@2x" and a "@4x"
    } cases[] = {{320, 480, "Desktop", 10, 10},
                 {640, 960, "Desktop", 20, 20},
                 {640, 1136, "iPhone", 20, 20},  // the model changes nothing
                 {640, 1136, "Android", 20, 20},
                 {1170, 2532, "iPhone", 20, 40}};  // more than 2.5 pixels a point: "@4x" where there is one
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.model);
        TestPlatform hp(screen(c.w, c.h, c.model));
        auto a = hp.display().newImage(hp.display().sceneLayer(), "graphics/a.png", 50, 50);
        auto b = hp.display().newImage(hp.display().sceneLayer(), "graphics/b.png", 50, 50);
        auto four = hp.display().newImage(hp.display().sceneLayer(), "graphics/c.png", 50, 50);
        auto twinOnly = hp.display().newImage(hp.display().sceneLayer(), "graphics/d.png", 50, 50);
        // Stops the test before a missing texture is dereferenced below.
        ASSERT_TRUE(a->texture && b->texture && four->texture && twinOnly->texture);
        EXPECT_EQ(twinOnly->texture->pixelWidth(), 20);  // the finer twin where no plain file is
        EXPECT_EQ(a->texture->pixelWidth(), c.a);
        EXPECT_EQ(b->texture->pixelWidth(), 10);  // no twin: the plain file, scaled
        EXPECT_EQ(four->texture->pixelWidth(), c.c);
        // The object keeps the plain name and the size asked for in points, whichever twin
        // supplied the pixels.
        EXPECT_EQ(a->path, "graphics/a.png");
        EXPECT_DOUBLE_EQ(a->width(), 50);
    }
}

TEST_F(ImagesTest, TexturesAreSharedAndMissingFilesDrawNothing) {
    TestPlatform hp(screen(640, 960));
    Display& d = hp.display();
    auto a1 = d.newImage(d.sceneLayer(), "graphics/a.png", 50, 50);
    auto a2 = d.newImage(d.sceneLayer(), "graphics/a.png", 20, 20);
    // One path gives one texture, even for objects of different sizes.
    EXPECT_EQ(a1->texture, a2->texture);
    auto missing = d.newImage(d.sceneLayer(), "graphics/none.png", 100, 100);
    EXPECT_EQ(missing->texture, nullptr);
    missing->x = 160, missing->y = 240;
    a1->x = 50, a1->y = 50;
    hp.render();
    // The centre of the first picture, (50, 50) in points. Green shows that the "@2x" twin was
    // drawn, as the plain file is red.
    const Rgb green = hp.pixel(100, 100);
    EXPECT_GT(green.g, 250);
    EXPECT_LT(green.r, 5);
    // The centre of the missing picture, clear of the others: still the black background.
    const Rgb empty = hp.pixel(320, 480);
    EXPECT_EQ(empty.r + empty.g + empty.b, 0);
}

TEST(Text, MeasuredAndRedrawnOnlyWhenChanged) {
    TestPlatform::Options o;
    o.pixelWidth = 640, o.pixelHeight = 960;
    TestPlatform hp(o);
    Display& d = hp.display();
    auto label = d.newText(d.sceneLayer(), "KENZULI", {.font = "CF Samurai Bob", .size = 35});
    label->x = 160, label->y = 18;
    // The size is known before anything is rendered, so a layout can use it at once.
    EXPECT_GT(label->width(), 60);
    EXPECT_GT(label->height(), 30);
    EXPECT_LT(label->height(), 60);
    const double wide = label->width();
    hp.render();
    hp.render();
    EXPECT_EQ(label->textureRenders(), 1);
    // Setting the same text again is no change and must not cost a new texture.
    label->setText("KENZULI");
    hp.render();
    EXPECT_EQ(label->textureRenders(), 1);
    label->setText("1234.50");
    EXPECT_NE(label->width(), wide);
    hp.render();
    hp.render();
    EXPECT_EQ(label->textureRenders(), 2);
    label->color = {1, 0, 0};  // colour is a tint, not a redraw
    label->alpha = 0.5;
    hp.render();
    EXPECT_EQ(label->textureRenders(), 2);
    // The style is a copy, so editing it does nothing until it is handed back. Going from 35 to 20
    // needs a new texture, the third.
    TextStyle bigger = label->style();
    bigger.size = 20;
    label->setStyle(bigger);
    EXPECT_LT(label->width(), wide);
    hp.render();
    EXPECT_EQ(label->textureRenders(), 3);
}

TEST(Text, DrawsCrispWhiteAtTwiceTheScale) {
    TestPlatform::Options o;
    o.pixelWidth = 640, o.pixelHeight = 960;
    TestPlatform hp(o);
    Display& d = hp.display();
    auto label = d.newText(d.sceneLayer(), "I", {.font = "system", .size = 40});
    label->anchorX = 0, label->anchorY = 0;
    label->x = 10, label->y = 10;
    ASSERT_TRUE(hp.savePng(std::string(KZ_TEST_BINARY_DIR) + "/text-2x.png"));
    // The stroke of the "I" is several device pixels wide and fully white somewhere inside.
    int white = 0;
    // The label starts at pixel 20 and is twice its width in points across. Its height in points,
    // taken as pixels, is half its height on the screen, so the row runs through the middle: 48
    // points high would give row 68.
    for (int x = 20; x < 20 + static_cast<int>(label->width() * 2); ++x) {
        const Rgb c = hp.pixel(x, 20 + static_cast<int>(label->height()));
        if (c.r == 255 && c.g == 255 && c.b == 255) ++white;
    }
    // Only pure white counts, so the softened edges of the stroke do not help to reach four.
    EXPECT_GE(white, 4);
}

TEST(Text, EmptyAndWrappedTexts) {
    TestPlatform hp;
    Display& d = hp.display();
    auto empty = d.newText(d.sceneLayer(), "", {});
    EXPECT_EQ(empty->width(), 0);
    hp.render();
    // A text with nothing to show never gets a texture, even after a render.
    EXPECT_EQ(empty->textureRenders(), 0);
    // Has no wrap width and so stays on one line, as the measure for the wrapped one.
    auto one = d.newText(d.sceneLayer(), "a fairly long message that must wrap", {.size = 12});
    auto wrapped =
        d.newText(d.sceneLayer(), "a fairly long message that must wrap", {.size = 12, .wrapWidth = 100});
    EXPECT_LE(wrapped->width(), 100);
    // More than twice the height of one line means the text broke at least twice.
    EXPECT_GT(wrapped->height(), 2 * one->height());
}

}  // namespace
}  // namespace engine
