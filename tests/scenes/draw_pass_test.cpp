// The game's screens drawn as a player sees them: the draw pass that skips what is covered must not
// change a single pixel, and the balance label stays within what a phone's GPU accepts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <SDL.h>

#include <vector>

#include "core/economy.h"
#include "engine/sdl/sdl_renderer.h"
#include "scenes/mainGame/scene_state.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

struct Screen {
    const char* name;
    int pixelWidth, pixelHeight;
};

class DrawPassTest : public GameFixture, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        startGameAt(GetParam().pixelWidth, GetParam().pixelHeight);
        advance(2500);  // every fade has ended
    }
    std::vector<Uint32> frame(bool skipCovered) {
        platform->display().setSkipCovered(skipCovered);
        platform->render();
        const SDL_Surface* s = platform->sdlRenderer().surface();
        std::vector<Uint32> pixels(static_cast<std::size_t>(s->w * s->h));
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                pixels[static_cast<std::size_t>(y * s->w + x)] =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        return pixels;
    }
    // The same frame drawn with every object and with the covered ones left out.
    void expectSameWithAndWithoutSkipping(const std::string& what) {
        SCOPED_TRACE(what);
        const auto all = frame(false);
        const auto skipped = frame(true);
        const auto stats = platform->display().frameStats();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < all.size(); ++i) differing += all[i] != skipped[i];
        EXPECT_EQ(differing, 0u) << stats.objectsSkipped << " skipped, " << stats.objectsClipped
                                 << " clipped";
    }
    // Compared with and without skipping; written as PNG too when KZ_SHOT_DIR names a folder, to
    // compare with the screens of another build.
    void shot(const std::string& what) {
        expectSameWithAndWithoutSkipping(what);
        const char* dir = std::getenv("KZ_SHOT_DIR");
        if (!dir) return;
        platform->savePng(std::string(dir) + "/" + GetParam().name + "_" + what + ".png");
    }
    void openInfo() {
        const auto& list = sceneState().myList->view();
        platform->tap(list->x + 326 - 22, list->y + 67 * 1.5);
    }
};

TEST_P(DrawPassTest, EveryScreenLooksTheSameWithCoveredObjectsLeftOut) {
    shot("game");
    core::addPoints(*game, 1234.5);
    shot("short_balance");
    core::addPoints(*game, 1e300);  // 301 digits
    shot("long_balance");
    EXPECT_LE(sceneState().pointsLabel->texturePixels().width, engine::maxTextureSide);
    platform->tap(120, sceneState().bottomMenu->view()->y + 30);
    advance(400);
    shot("sliding");  // the list half way up: partly covered
    advance(300);
    shot("band_2");
    openInfo();
    shot("info");
    sceneState().infoWindow->close();
    openBand(3);
    shot("band_3");
    openBand(4);
    shot("band_4");
    tapSettingRow("Audio");
    shot("alert");
    closeAlerts();
    openBand(2);
    platform->tap(sceneState().myList->view()->x + 150, 105 + 33);
    shot("dialog");
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawPassTest,
                         ::testing::Values(Screen{"x1", 320, 480}, Screen{"x2", 640, 960},
                                           Screen{"tablet", 768, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
