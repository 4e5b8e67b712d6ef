// The draw pass on OpenGL, which the game uses in a window: there the parts of an object that
// opaque objects drawn later leave visible are drawn clipped, and the frame must not change a pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/outline.h"
#include "platform/sdl/sdl_renderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {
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
        renderer = SdlRenderer::forWindow(window, KZ_SOURCE_DIR, false);
        ASSERT_TRUE(renderer);
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer->sdlRenderer(), &info);
        gl = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        display = std::make_unique<Display>(*renderer, KZ_SOURCE_DIR);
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
    // Draws a frame and reads it back before it is shown.
    std::vector<Uint32> frame(bool skipCovered) {
        std::vector<Uint32> pixels(640 * 960);
        renderer->beginFrame(black);
        DrawPass pass;
        const ScreenMetrics& m = renderer->metrics();
        DrawContext root;
        root.toDevice = {m.scale, 0, 0, m.scale, -m.originX * m.scale, -m.originY * m.scale};
        pass.draw(*renderer, display->stage(), root, skipCovered);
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

}  // namespace
}  // namespace platform
