// Tapping the big star: counted taps, their value, the streak and rage, the flash and the pulse.
#include <gtest/gtest.h>

#include "core/economy.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/scene_state.h"
#include "scenes/mainGame/tapping.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// The tests here tap the big star in a running game on a hand-driven clock, then read the outcome
// from the scene state, the overlay layer and the balance. Setup runs 1.5 seconds first because a
// tap counts only while some star is falling. A counted tap shows its value as a rising text at
// once, but the balance changes only when that text lands, so time must pass between a tap and a
// balance check. Tests that need an exact balance cancel the starCreator timer, which drives the
// tick and its income. Rage levels are reached by writing the streak and last tap time directly.
class TappingTest : public GameFixture {
  protected:
    void SetUp() override {
        startGame();
        advance(1500);  // some stars are falling
    }
    // Taps, then lets the value rise and land.
    double tapAndLand() {
        // The difference is the tap's value alone only while no income arrives: 300 ms can hold
        // two ticks, so callers with a rate above zero cancel starCreator first.
        const double before = balance();
        tapStar();
        advance(300);
        return balance() - before;
    }
    void givePps(double studentLevels) {
        model::setStructureLevel(game->buildings, "Student", studentLevels);
        core::recalculatePPS(*game);
        platform->timers().cancel(sceneState().starCreator);  // no income in the way
    }
    std::shared_ptr<engine::Text> newestOverlayText() {
        // Searches from the end, where the newest child sits, and skips children that are not
        // text. With no text on the layer the result is null, so callers assert on it before use.
        for (auto it = platform->display().overlayLayer().children().rbegin();
             it != platform->display().overlayLayer().children().rend(); ++it)
            if (auto t = std::dynamic_pointer_cast<engine::Text>(*it)) return t;
        return nullptr;
    }
};

TEST_F(TappingTest, TapValueFollowsThePointsPerSecond) {
    platform->timers().cancel(sceneState().starCreator);
    tapStar();
    auto text = newestOverlayText();
    ASSERT_TRUE(text);
    // With no holdings a tap is worth 2. The rising text drops the decimals, while the points
    // label keeps two.
    EXPECT_EQ(text->text(), "+2");
    EXPECT_EQ(text->style().font, "Last Ninja");
    advance(300);
    EXPECT_DOUBLE_EQ(balance(), 2);
    EXPECT_EQ(sceneState().pointsLabel->text(), "2.00");
    EXPECT_TRUE(text->isRemoved());

    givePps(1);  // 2 PPS
    // The wait outlasts the two-second streak limit, so no streak carries over. No new stars are
    // made by now, but those already falling stay up for ten seconds, so the next tap still
    // counts.
    advance(2100);
    // At 2 PPS the value agrees with 2 + 0.2 × 2 = 2.4.
    EXPECT_NEAR(tapAndLand(), 2.4, 1e-9);
}

TEST_F(TappingTest, TapValueAtRageTwoWithFortySevenPps) {
    model::setStructureLevel(game->buildings, "Student", 3);
    model::setStructureLevel(game->buildings, "Chef", 2);
    model::setStructureLevel(game->buildings, "Teacher", 1);
    core::recalculatePPS(*game);
    platform->timers().cancel(sceneState().starCreator);
    advance(1000);
    // Makes the next tap a quick one. An older time would break the streak set below before it
    // could count.
    sceneState().lastTapTime = platform->clock().millis();
    sceneState().tapStreak = 50;  // the next quick tap makes 51, above level 2's 50
    // 47 PPS gives 2 + 0.2 × 47 = 11.4, and 11.4 × 1.2 at rage 2 is 13.68.
    EXPECT_NEAR(tapAndLand(), 13.68, 1e-9);
    EXPECT_EQ(sceneState().rageLevel, 2);
}

TEST_F(TappingTest, RisingValueStartsNearTheStarAndRisesFiftyPoints) {
    struct Case {
        int width, height;
    };
    // The standard screen, and a 3:4 one that cuts 26.67 points off the top and the bottom.
    for (const Case c : {Case{320, 480}, Case{960, 1280}}) {
        SCOPED_TRACE(c.width);
        startGameAt(c.width, c.height);
        advance(1500);
        const double originY = platform->display().metrics().originY;
        // 960 pixels over 320 points is a scale of 3, so 1280 pixels show 426.67 of the 480
        // points. Half of the missing 53.33 is 80 / 3.
        EXPECT_NEAR(originY, c.width == 960 ? 80 / 3.0 : 0, 1e-9);
        tapStar();
        auto text = newestOverlayText();
        ASSERT_TRUE(text);
        // The text may start up to 20 points either side of 160 across, and of 240 + originY down.
        EXPECT_GE(text->x, 140);
        EXPECT_LE(text->x, 180);
        EXPECT_GE(text->y, 220 + originY);
        EXPECT_LE(text->y, 260 + originY);
        const double start = text->y;
        advance(125);
        // Half of the fifty points after 125 ms, or 0.2 points a millisecond, so the slack of 3.5
        // points is worth about 17 ms.
        EXPECT_NEAR(start - text->y, 25, 3.5);
    }
}

TEST_F(TappingTest, TwelfthQuickTapReachesRageOne) {
    // The first tap starts a streak at 0 and the next ten raise it to 10, which is not yet enough.
    // The twelfth makes it 11.
    for (int i = 1; i <= 11; ++i) {
        tapStar();
        advance(100);
    }
    EXPECT_EQ(sceneState().rageLevel, 0);
    EXPECT_EQ(sceneState().rageLabel->text(), "RAGE 0");
    tapStar();
    EXPECT_EQ(sceneState().rageLevel, 1);
    EXPECT_EQ(sceneState().rageLabel->text(), "RAGE 1");
    EXPECT_EQ(sceneState().rageLabel->tint, (engine::Color{0, 1, 1}));
    EXPECT_EQ(sceneState().backLight->tint, (engine::Color{0, 1, 1}));
    EXPECT_EQ(sceneState().bigStar->tint, (engine::Color{0, 1, 1}));
    advance(60);  // the pulse ends and takes the tint off the star only
    EXPECT_EQ(sceneState().bigStar->tint, engine::white);
    EXPECT_EQ(sceneState().backLight->tint, (engine::Color{0, 1, 1}));
}

TEST_F(TappingTest, GapOfExactlyTwoSecondsBreaksTheStreakButKeepsTheRage) {
    sceneState().tapStreak = 20;
    tapStar();  // more than two seconds since start-up: a new streak
    EXPECT_EQ(sceneState().tapStreak, 0);
    sceneState().tapStreak = 20;
    advance(100);
    tapStar();
    EXPECT_EQ(sceneState().rageLevel, 1);
    platform->timers().cancel(sceneState().starCreator);
    const double last = sceneState().lastTapTime;
    // Brings the gap since the last tap to 2000 ms exactly. The two rules differ at this point:
    // the streak breaks at two seconds or more, the rage falls back only after more than two. The
    // timer was cancelled so that no tick runs the fall-back by itself.
    platform->manualClock().advance(last + 2000 - platform->clock().millis());
    scenes::checkRageTimeout(scene());  // exactly 2 s: no fall-back yet
    EXPECT_EQ(sceneState().rageLevel, 1);
    tapStar();  // exactly 2 s: breaks the streak, worth multiplier 1, rage stays on show
    EXPECT_EQ(sceneState().tapStreak, 0);
    EXPECT_EQ(sceneState().rageLevel, 1);
    EXPECT_EQ(sceneState().rageLabel->text(), "RAGE 1");
}

TEST_F(TappingTest, RageFallsBackAfterMoreThanTwoQuietSecondsAndSaves) {
    sceneState().tapStreak = 20;
    advance(100);
    // A last tap 100 ms ago keeps the streak alive, so the tap takes it from 20 to 21 and reaches
    // rage 1.
    sceneState().lastTapTime = platform->clock().millis() - 100;
    tapStar();
    ASSERT_EQ(sceneState().rageLevel, 1);
    const auto requests = platform->fakeHttp().history.size();
    // The fall-back waits for a tick, and ticks come about 143 ms apart, so 200 ms beyond the
    // limit leaves room for one.
    advance(2200);  // the tick runs the fall-back
    EXPECT_EQ(sceneState().rageLevel, 0);
    EXPECT_EQ(sceneState().rageLabel->text(), "RAGE 0");
    EXPECT_EQ(sceneState().rageLabel->tint, engine::white);
    EXPECT_EQ(sceneState().backLight->tint, engine::white);
    EXPECT_GT(platform->fakeHttp().history.size(), requests);  // the save asked for the time
    EXPECT_TRUE(game->store->get("pointsX").has_value());
}

TEST_F(TappingTest, TapWithoutFallingStarDoesNothingAtAll) {
    platform->timers().cancel(sceneState().starCreator);
    advance(10100);  // every star has landed
    ASSERT_TRUE(sceneState().fallingStars.empty());
    // Set beforehand so that an uncounted tap can be seen to leave the marker alone; a counted one
    // clears it.
    game->runningOffline = model::encodeValue(1000);
    const double lastTap = sceneState().lastTapTime;
    const auto sounds = platform->recordingAudio().played.size();
    const auto overlays = platform->display().overlayLayer().children().size();
    tapStar();
    EXPECT_EQ(platform->recordingAudio().played.size(), sounds);
    EXPECT_EQ(sceneState().lastTapTime, lastTap);
    EXPECT_EQ(game->runningOffline, model::encodeValue(1000));
    EXPECT_EQ(sceneState().flashLayer->alpha, 0);
    EXPECT_EQ(platform->display().overlayLayer().children().size(), overlays);
    EXPECT_EQ(sceneState().bigStar->xScale, 1);
}

TEST_F(TappingTest, CountedTapConsumesTheOldestStarAndClearsTheMarker) {
    // The list runs from oldest to newest. Holding the image here lets the test look at it after
    // its entry has gone.
    auto oldest = sceneState().fallingStars.front().image;
    const auto count = sceneState().fallingStars.size();
    game->runningOffline = model::encodeValue(1000);
    tapStar();
    EXPECT_TRUE(oldest->isRemoved());
    EXPECT_EQ(sceneState().fallingStars.size(), count - 1);
    EXPECT_EQ(game->runningOffline, std::nullopt);
    EXPECT_FALSE(platform->recordingAudio().played.empty());
}

TEST_F(TappingTest, FlashAndPulse) {
    tapStar();
    EXPECT_DOUBLE_EQ(sceneState().flashLayer->alpha, 0.2);
    const auto& star = *sceneState().bigStar;
    double widest = 1;
    // Steps of 1 ms keep the short peak of the pulse from falling between two samples.
    for (int ms = 0; ms < 60; ++ms) {
        platform->advance(1, 1);
        widest = std::max(widest, star.xScale);
        EXPECT_DOUBLE_EQ(star.yScale, star.xScale);
    }
    EXPECT_NEAR(widest, 1.1, 0.005);  // the pulse grows the star by a tenth
    advance(74);
    EXPECT_DOUBLE_EQ(sceneState().bigStar->xScale, 1);
    EXPECT_EQ(sceneState().flashLayer->alpha, 0);
}

TEST_F(TappingTest, BlinkingOffStillPulsesSoundsAndEarns) {
    sceneState().blinkingEnabled = false;
    const auto sounds = platform->recordingAudio().played.size();
    platform->timers().cancel(sceneState().starCreator);
    tapStar();
    EXPECT_EQ(sceneState().flashLayer->alpha, 0);
    // 34 ms is still inside the pulse, which is over by 60 ms, so the star must be visibly larger
    // here.
    advance(34);
    EXPECT_GT(sceneState().bigStar->xScale, 1.03);
    advance(300);
    EXPECT_GT(platform->recordingAudio().played.size(), sounds);
    EXPECT_DOUBLE_EQ(balance(), 2);
}

TEST_F(TappingTest, TouchThatSlidesOntoTheStarDoesNothing) {
    // A counted tap would move lastTapTime, so an unchanged value shows that a touch begun outside
    // the star is not a tap, even though it ends on it.
    const double lastTap = sceneState().lastTapTime;
    platform->touch(engine::TouchPhase::Began, 5, 60);  // beside the star, however it is turned
    platform->touch(engine::TouchPhase::Moved, 160, 240);
    platform->touch(engine::TouchPhase::Ended, 160, 240);
    EXPECT_EQ(sceneState().lastTapTime, lastTap);
}

TEST_F(TappingTest, ValueStillRisingWhenTheStarIsRebuiltStillLands) {
    platform->timers().cancel(sceneState().starCreator);
    tapStar();
    advance(20);
    model::setStructureLevel(game->buildings, "Star", 1);
    // Replaces the star while its pulse, the flash and the rising value are all under way. The
    // value must still reach the balance and the flash must still fade.
    scenes::buildBigStar(scene());  // mid-pulse
    advance(300);
    EXPECT_DOUBLE_EQ(balance(), 2);
    EXPECT_EQ(sceneState().flashLayer->alpha, 0);
}

}  // namespace
