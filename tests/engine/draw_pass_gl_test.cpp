// The draw pass on OpenGL, which the game uses in a window: there the parts of an object that
// opaque objects drawn later leave visible are drawn clipped, and the frame must not change a pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/outline.h"
#include "engine/sdl/sdl_renderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

class DrawPassGlTest : public testing::Test {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler systemLibraries;  // the GL driver keeps what it loads
#endif
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("draw pass", 0, 0, 640, 960, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        renderer = SdlRenderer::forWindow(window, KZ_ASSET_DIR, false);
        ASSERT_TRUE(renderer);
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer->sdlRenderer(), &info);
        gl = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        display = std::make_unique<Display>(*renderer, KZ_ASSET_DIR);
    }
    void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler systemLibraries;
#endif
        display.reset();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // Draws a frame (of `stage`, the display's own by default) and reads it back before it is shown.
    std::vector<Uint32> frame(bool skipCovered, Display* of = nullptr) {
        std::vector<Uint32> pixels(640 * 960);
        renderer->beginFrame(black);
        DrawPass pass;
        const ScreenMetrics& m = renderer->metrics();
        DrawContext root;
        root.toDevice = {m.scale, 0, 0, m.scale, -m.originX * m.scale, -m.originY * m.scale};
        pass.draw(*renderer, (of ? of : display.get())->stage(), root, skipCovered);
        stats = pass.stats();
        SDL_RenderReadPixels(renderer->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             640 * 4);
        SDL_RenderPresent(renderer->sdlRenderer());
        return pixels;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<Display> display;
    FrameStats stats;
    bool gl = false;
};

TEST_F(DrawPassGlTest, ClippedPartsDrawExactlyWhatTheWholeObjectDraws) {
    auto& scene = display->sceneLayer();
    auto bg = display->newImage(scene, "graphics/bg_forest.png", 320, 480);
    bg->x = 160.3, bg->y = 240, bg->alpha = 0.3;
    auto light = display->newImage(scene, "graphics/backLight.png", 550, 550);
    light->x = 160, light->y = 240, light->rotation = 33, light->alpha = 0.3;
    for (int i = 0; i < 12; ++i) {  // falling stars, some behind the covers below
        auto star = display->newImage(scene, "graphics/stars/star1_big.png", 50, 50);
        star->x = 20 + 27.3 * i, star->y = 30 + 37.7 * i, star->rotation = 17.0 * i;
    }
    auto bar = display->newImage(scene, "graphics/navbar/4-dark-menu-bar.png", 320, 54);
    bar->x = 160, bar->y = 27;
    // A framed panel in three pieces of one picture with rounded corners, at an odd place and size.
    const double top = 105.25, height = 301.5;
    for (int i = 0; i < 3; ++i) {
        auto piece = display->newImage(scene, "themes/theme_7/list_bg.png", i == 1 ? 290.5 : 12, height);
        piece->anchorX = piece->anchorY = 0;
        piece->x = i == 0 ? -3 : i == 1 ? 9 : 299.5;
        piece->y = top;
        piece->partX = i == 0 ? 0 : i == 1 ? 0.04 : 0.96, piece->partWidth = i == 1 ? 0.92 : 0.04;
        piece->partY = 0, piece->partHeight = 1;
    }
    const auto all = frame(false);
    const auto skipping = frame(true);
    if (!gl) GTEST_SKIP() << "no OpenGL renderer here: the software renderer draws clipped parts whole";
    EXPECT_GT(stats.objectsClipped, 0);
    EXPECT_GT(stats.objectsSkipped, 0);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < all.size(); ++i) differing += all[i] != skipping[i];
    EXPECT_EQ(differing, 0u);
}

// Drawn as its outline, a picture fills only that, as the frame's count says, and looks the same:
// no pixel it showed is left out.
TEST_F(DrawPassGlTest, APictureDrawnAsItsOutlineFillsOnlyThat) {
    auto star = display->newImage(display->sceneLayer(), "graphics/stars/star1_big.png", 200, 200);
    star->x = 160, star->y = 240, star->rotation = 20;  // 400 x 400 px, wholly on the screen
    ASSERT_TRUE(star->texture);
    const double shown = polygonArea(star->texture->outline());
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 0.9);
    renderer->setDrawOutlines(false);
    const auto quad = frame(true);
    const long long quadPixels = stats.pixelsFilled;
    renderer->setDrawOutlines(true);
    const auto outline = frame(true);
    if (!gl) GTEST_SKIP() << "no OpenGL renderer here: the software renderer draws quads";
    EXPECT_NEAR(static_cast<double>(quadPixels), 400 * 400, 2);
    EXPECT_NEAR(static_cast<double>(stats.pixelsFilled), 400 * 400 * shown, 2);
    std::size_t differing = 0, lost = 0;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        differing += quad[i] != outline[i];
        lost += (quad[i] & 0xffffff) != 0 && (outline[i] & 0xffffff) == 0;
    }
    EXPECT_EQ(lost, 0u);
    EXPECT_LT(differing, 400u * 400 / 1000) << "a step of rounding here and there";
}

// The largest difference of one colour channel between two pixels.
int channelDifference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    return most;
}

// Two frames of one scene drawn two ways: no channel off by more than a step of rounding in the
// texture coordinates, and few pixels off at all.
void expectAlike(const std::vector<Uint32>& own, const std::vector<Uint32>& shared) {
    ASSERT_EQ(own.size(), shared.size());
    std::size_t differing = 0;
    int most = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        differing += own[i] != shared[i];
        most = std::max(most, channelDifference(own[i], shared[i]));
    }
    EXPECT_LE(most, 2) << "a step of rounding in the texture coordinates, no more";
    EXPECT_LT(differing, own.size() / 1000);
}

// Small pictures and 9-slice pieces drawn from one sheet look as they do from textures of their own:
// the sheet's borders repeat each picture's edge, as clamping a texture of its own would.
TEST_F(DrawPassGlTest, PicturesDrawnTogetherFromOneSheetLookAsPicturesOfTheirOwn) {
    const std::vector<std::string> stars = {
        "graphics/stars/star1_small.png", "graphics/stars/star2_small.png", "graphics/stars/star3_small.png",
        "graphics/stars/star4_small.png", "themes/theme_7/iconbar.png"};
    Display together(*renderer, KZ_ASSET_DIR);
    together.drawTogether(stars);
    for (Display* d : {display.get(), &together}) {
        auto bg = d->newRect(d->sceneLayer(), 320, 480, {0.2, 0.3, 0.4});
        bg->x = 160, bg->y = 240;
        for (int i = 0; i < 40; ++i) {  // turned, scaled, tinted, translucent, at odd places
            auto star = d->newImage(d->sceneLayer(), stars[static_cast<std::size_t>(i % 4)], 20 + i * 1.7,
                                    20 + i * 1.7);
            star->x = 13.37 * (i % 20) + 17, star->y = 40.3 * (i / 4) + 25.5, star->rotation = 23.0 * i;
            star->alpha = 0.4 + 0.015 * i, star->tint = {1, 1 - 0.01 * i, 1};
        }
        for (int i = 0; i < 4; ++i) {  // a picture with opaque edges, turned and made smaller
            auto bar = d->newImage(d->sceneLayer(), stars[4], 61.3 - 9 * i, 17.7 - 2 * i);
            bar->x = 60 + 70 * i, bar->y = 370, bar->rotation = 13 + 29 * i;
        }
        for (int i = 0; i < 3; ++i) {  // three pieces of one picture, as a framed bar
            auto piece = d->newImage(d->sceneLayer(), stars[4], i == 1 ? 250.5 : 30, 60);
            piece->anchorX = piece->anchorY = 0;
            piece->x = i == 0 ? 5 : i == 1 ? 35 : 285.5, piece->y = 410.25;
            piece->partX = i == 0 ? 0 : i == 1 ? 0.1 : 0.9, piece->partWidth = i == 1 ? 0.8 : 0.1;
        }
    }
    const auto own = frame(true);
    const auto shared = frame(true, &together);
    if (!gl) GTEST_SKIP() << "no OpenGL renderer here: the software renderer loads each picture alone";
    expectAlike(own, shared);
}

// Texts drawn from the sheet they share look as texts with textures of their own.
TEST_F(DrawPassGlTest, TextsOnTheirSharedSheetLookAsTextsOfTheirOwn) {
    auto frameOfTexts = [&](bool share) {
        renderer->setShareTexts(share);
        Display texts(*renderer, KZ_ASSET_DIR);
        auto bg = texts.newRect(texts.sceneLayer(), 320, 480, {0.3, 0.2, 0.5});
        bg->x = 160, bg->y = 240;
        const char* words[] = {"KENZULI", "RAGE 3", "2.4 PPS", "V.1.1.6", "20X", "+13.68", "123456789.00"};
        for (int i = 0; i < 14; ++i) {
            auto label =
                texts.newText(texts.sceneLayer(), words[i % 7], TextStyle{"CF Samurai Bob", 12.0 + 3 * i});
            label->x = 40 + 17.3 * (i % 6), label->y = 25 + 33.1 * i;
            label->rotation = i % 3 == 2 ? 7.0 * i : 0;
            label->xScale = label->yScale = 0.8 + 0.03 * i;
            label->color = {1, 1 - 0.05 * i, 0.5 + 0.03 * i};
        }
        auto pixels = frame(true, &texts);
        renderer->setShareTexts(true);
        return pixels;
    };
    const auto own = frameOfTexts(false);
    const auto shared = frameOfTexts(true);
    if (!gl) GTEST_SKIP() << "no OpenGL renderer here: the software renderer gives each text its own texture";
    expectAlike(own, shared);
}

// A large opaque picture replacing what lies beneath (over the black clear at its opacity, or at
// full opacity over anything) draws what blending it would.
TEST_F(DrawPassGlTest, ReplacingDrawsWhatBlendingWould) {
    auto& scene = display->sceneLayer();
    auto bg = display->newImage(scene, "graphics/bg_forest.png", 320, 480);
    bg->x = 160.3, bg->y = 240, bg->alpha = 0.3;
    auto light = display->newImage(scene, "graphics/backLight.png", 550, 550);
    light->x = 160, light->y = 240, light->rotation = 33, light->alpha = 0.3;
    auto cover = display->newImage(scene, "graphics/bg_forest.png", 200, 300);
    cover->x = 160, cover->y = 240;
    auto grey = display->newRect(scene, 300, 100, {0.4, 0.5, 0.6});
    grey->x = 150, grey->y = 400;
    const auto replacing = frame(true);
    const long long blended = stats.pixelsBlended;
    renderer->setReplace(false);
    const auto blending = frame(true);
    if (!gl) GTEST_SKIP() << "no OpenGL renderer here: the software renderer always blends";
    EXPECT_LT(blended, stats.pixelsFilled) << "some of it replaced";
    std::size_t differing = 0;
    int most = 0;
    for (std::size_t i = 0; i < replacing.size(); ++i) {
        differing += replacing[i] != blending[i];
        most = std::max(most, channelDifference(replacing[i], blending[i]));
    }
    EXPECT_LE(most, 1);
    EXPECT_LT(differing, replacing.size() / 100);
}

}  // namespace
}  // namespace engine
