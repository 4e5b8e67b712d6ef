// The game looks the same whatever the display's rate: motion and animation follow the clock, not
// the count of frames, while the rules (ticks, taps) keep their own timing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/scene_state.h"
#include "scenes/mainGame/tick.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// What the screen shows at one moment, as numbers.
struct Look {
    double starAngle = 0, lightAngle = 0, starAlpha = 0, lightAlpha = 0, backgroundAlpha = 0;
    std::vector<double> fallingY, fallingAngle;
    long long ticks = 0;
};

class FrameRateTest : public GameFixture {
  protected:
    // The whole launch and then `ms` of play, each frame 1000 / hz ms after the last.
    Look playAt(double hz, double ms) {
        launch();
        const double frameMs = 1000 / hz;
        platform->advance(2100, frameMs);  // the loading scene
        platform->advance(ms, frameMs);
        const auto& s = sceneState();
        Look look;
        look.starAngle = s.bigStar->rotation, look.lightAngle = s.backLight->rotation;
        look.starAlpha = s.bigStar->alpha, look.lightAlpha = s.backLight->alpha;
        look.backgroundAlpha = s.background->alpha;
        for (const auto& star : s.fallingStars) {
            look.fallingY.push_back(star.image->y);
            look.fallingAngle.push_back(star.image->rotation);
        }
        look.ticks = s.tickCount;
        return look;
    }
};

TEST_F(FrameRateTest, TheStarTurnsThirtyDegreesASecondAtEveryRate) {
    for (const double hz : {30.0, 60.0, 90.0, 120.0, 144.0}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        launch();
        platform->advance(2100, 1000 / hz);
        const auto& s = sceneState();
        const double star = s.bigStar->rotation, light = s.backLight->rotation;
        platform->advance(1000, 1000 / hz);
        EXPECT_NEAR(s.bigStar->rotation - star, scenes::turnDegreesPerSecond, 1e-9);
        EXPECT_NEAR(s.backLight->rotation - light, -scenes::turnDegreesPerSecond, 1e-9);
    }
}

TEST_F(FrameRateTest, UnevenFramesTurnTheStarAsEvenOnesDo) {
    launch();
    platform->advance(2100);
    const auto& s = sceneState();
    const double star = s.bigStar->rotation;
    // A phone that misses refreshes now and then: 8, 33 and 50 ms frames mixed.
    const double frames[] = {8, 33, 50, 8, 8, 33, 16, 50, 8, 33, 50, 16, 33, 8, 50};
    double spent = 0;
    for (const double ms : frames) {
        platform->advance(ms, ms);
        spent += ms;
    }
    EXPECT_NEAR(s.bigStar->rotation - star, scenes::turnDegreesPerSecond * spent / 1000, 1e-9);
}

TEST_F(FrameRateTest, TheScreenLooksTheSameAtThirtySixtyNinetyAndAHundredAndTwentyHertz) {
    // Three seconds into the game: fades done or under way, stars falling, the star turned. The
    // star is checked apart to the last digit; here each element against where 60 Hz puts it.
    const Look at60 = playAt(60, 3000);
    screenshot("frame_rate_60hz");
    for (const double hz : {30.0, 90.0, 120.0}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        const Look look = playAt(hz, 3000);
        screenshot("frame_rate_" + std::to_string(static_cast<int>(hz)) + "hz");
        // Everything follows the clock from the frame it started in (the scene opens at the first
        // frame after its two seconds): no further off than one frame of the slower rate moves it.
        const double frameMs = 1000 / std::min(hz, 60.0);
        const double turn = scenes::turnDegreesPerSecond * frameMs / 1000;
        EXPECT_NEAR(look.starAngle, at60.starAngle, turn + 1e-9);
        EXPECT_NEAR(look.lightAngle, at60.lightAngle, turn + 1e-9);
        EXPECT_NEAR(look.starAlpha, at60.starAlpha, frameMs / 1000 + 1e-9);          // 0 to 1 in 1 s
        EXPECT_NEAR(look.lightAlpha, at60.lightAlpha, 0.3 * frameMs / 2000 + 1e-9);  // 0 to 0.3 in 2 s
        EXPECT_NEAR(look.backgroundAlpha, at60.backgroundAlpha, 1e-9);               // done by now
        // The same ticks made the same stars, each falling from the frame its tick ran in: the
        // tick's schedule starts at the scene's first frame, and each firing waits for a frame.
        EXPECT_EQ(look.ticks, at60.ticks);
        ASSERT_EQ(look.fallingY.size(), at60.fallingY.size());
        const double twoFrames = 2 * frameMs;
        const double fallPerMs = scenes::starFallEndY / scenes::starFallMs,
                     turnPerMs = 500 / scenes::starFallMs;
        for (std::size_t i = 0; i < look.fallingY.size(); ++i) {
            EXPECT_NEAR(look.fallingY[i], at60.fallingY[i], fallPerMs * twoFrames + 1e-9) << i;
            EXPECT_NEAR(look.fallingAngle[i], at60.fallingAngle[i], turnPerMs * twoFrames + 1e-9) << i;
        }
    }
}

}  // namespace
