// A session played on the headless platform, recorded as the platform dispatched it, and played
// again into a fresh game: the same balance, holdings and screen at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/headless/session_replay.h"
#include "engine/sdl/sdl_renderer.h"
#include "model/holdings.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

class SessionReplayTest : public GameFixture {
  protected:
    struct Ending {
        double balance;
        std::map<std::string, double> buildings;
        std::string scene;
        std::vector<std::string> alerts;
        std::vector<std::uint8_t> pixels;  // the screen drawn at the end, red, green and blue
    };
    Ending ending() {
        Ending e{balance(), {}, platform->scenes().currentName(), {}, {}};
        for (const auto& entry : game->buildings)
            e.buildings[entry.first] = model::structureLevel(game->buildings, entry.first);
        for (const auto& alert : platform->ui().openAlerts())
            e.alerts.push_back(alert.title + ": " + alert.message);
        platform->render();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 320; ++x) {
                const engine::Rgb p = platform->pixel(x, y);
                e.pixels.insert(e.pixels.end(), {p.r, p.g, p.b});
            }
        return e;
    }
    void freshGame() {  // the recorded game and its saved state gone: a first start
        TearDown();
        dataFolder.clear();
        startGame();
    }
};

TEST_F(SessionReplayTest, AReplayedSessionEndsInTheSameState) {
    startGame();
    std::vector<engine::SessionStep> steps;
    {
        engine::SessionRecorder recorder(*platform);
        advance(600);  // the bar slides in
        for (int i = 0; i < 30; ++i) {
            tapStar();
            advance(90);
        }
        openBand(2);
        ASSERT_TRUE(tapText("Price: 15, Owned: 0"));
        advance(300);
        ASSERT_TRUE(tapText("Yes"));
        advance(500);
        platform->deliver(engine::InputEvent::of(engine::InputKind::Suspend));
        advance(4000);
        platform->deliver(engine::InputEvent::of(engine::InputKind::Resume));
        advance(1500);
        steps = recorder.steps();
    }
    ASSERT_EQ(model::structureLevel(game->buildings, "Student"), 1);  // the purchase was made
    const Ending played = ending();
    screenshot("session_played");
    EXPECT_GT(played.balance, 0);

    freshGame();
    ASSERT_EQ(model::structureLevel(game->buildings, "Student"), 0);
    engine::replaySession(*platform, steps);
    const Ending replayed = ending();
    screenshot("session_replayed");
    EXPECT_DOUBLE_EQ(replayed.balance, played.balance);
    EXPECT_EQ(replayed.buildings, played.buildings);
    EXPECT_EQ(replayed.scene, played.scene);
    EXPECT_EQ(replayed.alerts, played.alerts);
    EXPECT_TRUE(replayed.pixels == played.pixels) << "the screens differ";
}

}  // namespace
