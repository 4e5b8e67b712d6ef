// Start-up and the loading scene: the device, the timing, the bar, the pictures, the tap sounds
// and the tablet test.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/global_functions.h"
#include "scenes/load_main_menu.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/scene_state.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::GameOptions;

class LoadingSceneTest : public GameFixture {
  protected:
    scenes::LoadMainMenu& loadingScene() {
        return *static_cast<scenes::LoadMainMenu*>(platform->scenes().find("loadMainMenu"));
    }
    // One of the scene's pictures, found beside the bar in the scene's view.
    std::shared_ptr<engine::Image> picture(const std::string& path) {
        for (const auto& c : loadingScene().progressBar()->view()->parent()->children())
            if (auto image = std::dynamic_pointer_cast<engine::Image>(c); image && image->path == path)
                return image;
        return nullptr;
    }
};

TEST_F(LoadingSceneTest, StartUpHidesTheStatusBarAndKeepsTheScreenAwake) {
    launch();
    EXPECT_TRUE(platform->headlessDevice().statusBarHidden);
    EXPECT_FALSE(platform->headlessDevice().idleTimerEnabled);
}

TEST_F(LoadingSceneTest, GameSceneOpensTwoSecondsAfterEntry) {
    launch();
    EXPECT_EQ(platform->scenes().currentName(), "loadMainMenu");
    // Steps of 250 ms land exactly on the 500, 1250 and 2000 ms marks.
    platform->advance(1750, 250);
    EXPECT_EQ(platform->scenes().currentName(), "loadMainMenu");
    platform->advance(250, 250);
    EXPECT_EQ(platform->scenes().currentName(), "mainGame");
}

TEST_F(LoadingSceneTest, BarIsFullWhenItBecomesVisibleAndNeverShowsText) {
    launch();
    const auto& bar = loadingScene().progressBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->value(), 1);  // loading ran within the entry, before the first frame
    advance(250);
    EXPECT_GT(bar->view()->alpha, 0.3);
    EXPECT_EQ(bar->value(), 1);
    // No text anywhere in the bar.
    std::function<bool(const engine::DisplayObject&)> hasText = [&](const engine::DisplayObject& o) {
        if (dynamic_cast<const engine::Text*>(&o)) return true;
        if (auto g = dynamic_cast<const engine::Group*>(&o))
            for (const auto& c : g->children())
                if (hasText(*c)) return true;
        return false;
    };
    EXPECT_FALSE(hasText(*bar->view()));
    // A drag over the bar does not change its value.
    const auto bounds = bar->view();
    platform->drag(bounds->x + 10, bounds->y + 5, bounds->x + 200, bounds->y + 5, 5);
    EXPECT_EQ(bar->value(), 1);
}

TEST_F(LoadingSceneTest, BackgroundFadesInFullyAndTheTitleToNineTenths) {
    launch();
    const auto background = picture("graphics/bg_forest.png"), title = picture("graphics/title.png");
    ASSERT_TRUE(background && title);
    EXPECT_EQ(background->alpha, 0);
    EXPECT_EQ(title->alpha, 0);
    platform->advance(500, 250);  // faded in; the bar now starts to fade out
    EXPECT_DOUBLE_EQ(background->alpha, 1);
    EXPECT_DOUBLE_EQ(title->alpha, 0.9);
    platform->advance(750, 250);  // the title keeps its opacity until the bar has gone
    EXPECT_DOUBLE_EQ(title->alpha, 0.9);
}

TEST_F(LoadingSceneTest, BackgroundNeverFadesOutAndTheBarIsDestroyedAtExit) {
    launch();
    const auto background = picture("graphics/bg_forest.png"), title = picture("graphics/title.png");
    ASSERT_TRUE(background && title);
    platform->advance(1000, 250);
    const auto& children =
        platform->scenes().find("loadMainMenu") ? loadingScene().progressBar()->view() : nullptr;
    ASSERT_TRUE(children);
    platform->advance(750, 250);  // the bar has gone, the title is two thirds of the way out
    EXPECT_DOUBLE_EQ(children->alpha, 0);
    EXPECT_NEAR(title->alpha, 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(background->alpha, 1);
    platform->advance(250, 250);
    ASSERT_EQ(platform->scenes().currentName(), "mainGame");
    EXPECT_TRUE(children->isRemoved());
    EXPECT_DOUBLE_EQ(title->alpha, 0);
    EXPECT_DOUBLE_EQ(background->alpha, 1);  // it stays with the hidden scene, as it was
}

// What the loading scene decodes ahead is what the game scene opens with, and it is done by the time
// the scene opens.
TEST_F(LoadingSceneTest, TheGameScenesLargePicturesAreDecodedWhileTheBarShows) {
    launch();
    const auto ahead = scenes::openingPictures(*game);
    const std::size_t listeners = platform->display().frameListenerCount();
    platform->advance(1000);
    EXPECT_EQ(platform->display().frameListenerCount(), listeners - 1) << "done, and gone";
    platform->advance(1100);
    ASSERT_EQ(platform->scenes().currentName(), "mainGame");
    const auto& s = sceneState();
    for (const auto& image : {s.backLight, s.bigStar, s.navBar}) {
        SCOPED_TRACE(image->path);
        EXPECT_NE(std::find(ahead.begin(), ahead.end(), image->path), ahead.end());
    }
}

TEST_F(LoadingSceneTest, MusicAndVolumesAreSetAndTheTonesLoaded) {
    launch();
    const auto& audio = platform->recordingAudio();
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 0.2);
    EXPECT_DOUBLE_EQ(audio.channelVolume(1), 0.3);
    EXPECT_NE(audio.musicPath.find("sounds/POL-ready-for-action-short.mp3"), std::string::npos);
    EXPECT_EQ(audio.musicChannel, 1);
    EXPECT_EQ(audio.musicFadeInMs, 5000);
    EXPECT_EQ(game->tones.size(), 7u);
}

TEST_F(LoadingSceneTest, EveryTapSoundIsOneOfTheSevenTonesAndEachIsHeard) {
    launch();
    auto& played = platform->recordingAudio().played;
    played.clear();
    for (int i = 0; i < 300; ++i) EXPECT_TRUE(core::buttonRelease(*game));
    ASSERT_EQ(played.size(), 300u);
    std::set<std::string> heard(played.begin(), played.end());
    std::set<std::string> tones;
    for (int n = 1; n <= 7; ++n)
        tones.insert(platform->display().assetRoot() + "/sounds/sword" + std::to_string(n) + ".mp3");
    EXPECT_EQ(heard, tones);
}

TEST_F(LoadingSceneTest, TabletTestDecidesTheDialogScale) {
    struct Case {
        int width, height;
        double density;  // device pixels per screen point
        bool tablet;
    };
    for (const Case& c : {Case{640, 960, 1, false}, Case{768, 1024, 1, true}, Case{640, 1136, 1, true},
                          Case{320, 480, 1, false}, Case{1536, 2048, 2, true},
                          // A phone of three pixels a point is a phone: its dialogs keep their size.
                          Case{1170, 2532, 3, false}, Case{2532, 1170, 3, false}}) {
        GameOptions o;
        o.pixelWidth = c.width;
        o.pixelHeight = c.height;
        o.density = c.density;
        launch(o);
        EXPECT_EQ(game->isTablet, c.tablet) << c.width << "x" << c.height << " at " << c.density;
        EXPECT_EQ(game->GUIScale, c.tablet ? 0.5 : 1) << c.width << "x" << c.height << " at " << c.density;
    }
}

}  // namespace
