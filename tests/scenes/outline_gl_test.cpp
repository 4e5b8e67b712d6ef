// The game screen on OpenGL, as the game draws it in a window: pictures drawn as their outlines
// fill fewer pixels and look as their whole quads do.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/display_draw.h"
#include "engine/sdl/sdl_renderer.h"
#include "support/game_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using testing_support::GameFixture;
using testing_support::GameOptions;

class OutlineGlTest : public GameFixture {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler systemLibraries;  // the GL driver keeps what it loads
#endif
        GameOptions o;
        o.pixelWidth = 640, o.pixelHeight = 960, o.openGl = true;
        startGame(o);
    }
    void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler systemLibraries;
#endif
        GameFixture::TearDown();
    }
    bool onOpenGl() {
        return platform->sdlRenderer().drawsOutlines();
    }
    // The stage drawn with pictures as outlines or as quads, read back before it is shown.
    std::vector<Uint32> frame(bool outlines) {
        auto& sdl = platform->sdlRenderer();
        sdl.setDrawOutlines(outlines);
        const engine::ScreenMetrics& m = sdl.metrics();
        std::vector<Uint32> pixels(static_cast<std::size_t>(m.pixelWidth * m.pixelHeight));
        sdl.beginFrame(engine::black);
        engine::DrawContext root;
        root.toDevice = {m.scale, 0, 0, m.scale, -m.originX * m.scale, -m.originY * m.scale};
        engine::DrawPass pass;
        pass.draw(sdl, platform->display().stage(), root, true);
        stats = pass.stats();
        SDL_RenderReadPixels(sdl.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             m.pixelWidth * 4);
        SDL_RenderPresent(sdl.sdlRenderer());
        sdl.setDrawOutlines(true);
        return pixels;
    }
    engine::FrameStats stats;
};

// The largest difference of one colour channel between two pixels.
int channelDifference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    return most;
}

TEST_F(OutlineGlTest, TheGameScreenLooksTheSameWithPicturesDrawnAsTheirOutlines) {
    if (!onOpenGl()) GTEST_SKIP() << "no OpenGL renderer here: the software renderer draws quads";
    advance(6000);  // stars falling all over the screen, the star and the back-light turned
    for (int moment = 0; moment < 4; ++moment) {
        SCOPED_TRACE(moment);
        const auto quads = frame(false);
        const engine::FrameStats quadStats = stats;
        const auto outlines = frame(true);
        std::size_t differing = 0;
        int most = 0;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const int d = channelDifference(quads[i], outlines[i]);
            differing += d != 0;
            most = std::max(most, d);
        }
        // The triangles' texture coordinates are interpolated from other corners than the quad's,
        // which moves a few filtered values by a step: a few hundred pixels of a screen, by two
        // where two such layers lie on one pixel. Drawing the same quad as its other two
        // triangles does as much.
        EXPECT_LE(most, 2) << differing << " differ";
        EXPECT_LT(differing, quads.size() / 1000);
        EXPECT_EQ(stats.objectsDrawn, quadStats.objectsDrawn);
        // The star and the back-light alone leave out a good part of a screen.
        EXPECT_LT(stats.pixelsFilled, quadStats.pixelsFilled - stats.screenPixels / 4);
        advance(437);
    }
}

}  // namespace
