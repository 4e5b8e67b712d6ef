// The game tick: acceptance under a regular rate, bursts and gaps; falling stars; income; autosave.
#include <gtest/gtest.h>

#include "core/economy.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "scenes/mainGame/scene_state.h"
#include "scenes/mainGame/tick.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// These tests fire the game tick, either through its timer or by hand after a chosen gap, and
// check which firings are accepted and what an accepted one does. Acceptance depends on the gap
// since the previous firing and on how many have passed in the current wall-clock second. An
// accepted tick adds a falling star and a seventh of the points per second, and every hundredth
// one saves first. Tests that fire by hand stop the timer so that its firings do not mix in, and
// long runs move the wall second on to stay clear of the per-second bound.
class TickTest : public GameFixture {
  protected:
    void SetUp() override { startGame(); }
    // tickCount holds the number of the next tick: set to 99, the next accepted firing is the
    // 99th. One less is therefore the number already accepted.
    long long accepted() const { return sceneState().tickCount - 1; }
    // Fires the tick by hand, `gapMs` after the previous firing, without the timer.
    void fireAfter(double gapMs) {
        platform->manualClock().advance(gapMs);
        scenes::onGameTick(scene());
    }
    void stopTimer() { platform->timers().cancel(sceneState().starCreator); }
};

TEST_F(TickTest, RegularRateAcceptsEveryFiringAndMakesSevenStarsASecond) {
    const long long before = accepted();
    const auto starsBefore = sceneState().fallingStars.size();
    advance(1000);
    EXPECT_EQ(accepted() - before, 7);
    EXPECT_EQ(sceneState().fallingStars.size() - starsBefore, 7u);
}

TEST_F(TickTest, BurstLetsThroughEightInTheEntrySecondAndNineLater) {
    stopTimer();
    // Entry second: the firing that opened it is not counted, so 8 pass.
    auto& s = sceneState();
    // Puts the game in a second that is already open with nothing counted, so all of the firings
    // below fall under one count.
    s.tickSecond = platform->clock().wallSeconds();
    s.ticksThisSecond = 0;
    const long long start = accepted();
    for (int i = 0; i < 20; ++i) fireAfter(1);
    EXPECT_EQ(accepted() - start, 8);
    // A later second: its first firing resets the count, then 8 more.
    platform->manualClock().setWallSeconds(platform->clock().wallSeconds() + 1);
    const long long second = accepted();
    for (int i = 0; i < 20; ++i) fireAfter(1);
    // The firing that opens the second passes and sets the count to zero, then eight more pass: 1
    // + 8 = 9.
    EXPECT_EQ(accepted() - second, 9);
}

TEST_F(TickTest, LateFiringDoesNothingAndTheNextOneIsAccepted) {
    stopTimer();
    const long long start = accepted();
    const auto stars = sceneState().fallingStars.size();
    fireAfter(400);
    EXPECT_EQ(accepted(), start);
    EXPECT_EQ(sceneState().fallingStars.size(), stars);
    // A dropped firing still becomes the point the next gap is measured from. Were the gap taken
    // from the last accepted firing, this one would be late too and ticks would never resume.
    fireAfter(scenes::tickIntervalMs);
    EXPECT_EQ(accepted(), start + 1);
}

TEST_F(TickTest, FiringAtTheLagLimitIsDropped) {
    stopTimer();
    const long long start = accepted();
    // The limit itself counts as late; one millisecond less is accepted.
    fireAfter(scenes::tickLagLimitMs);
    EXPECT_EQ(accepted(), start);
    fireAfter(scenes::tickLagLimitMs - 1);
    EXPECT_EQ(accepted(), start + 1);
}

TEST_F(TickTest, IncomeAddsASeventhOfThePointsPerSecondEachTick) {
    struct Case {
        std::vector<std::pair<std::string, double>> holdings;
        double pps, perTick, perSecond;
    };
    // 2 PPS: 0.29 a tick (2/7 rounded), 2.03 a second; 2.2 PPS: 0.31 and 2.17; 47 PPS (the worked
    // example): 6.71 and 46.97. The balance rounds to the hundredth after every tick.
    const Case cases[] = {
        {{{"Student", 1}}, 2, 0.29, 2.03},
        {{{"Student", 1}, {"Star", 1}}, 2.2, 0.31, 2.17},
        {{{"Student", 3}, {"Chef", 2}, {"Teacher", 1}}, 47, 6.71, 46.97},
    };
    stopTimer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pps);
        // Holdings and balance both start from nothing in each case, so the figures do not build
        // on the case before.
        game->buildings.clear();
        for (const auto& [name, level] : c.holdings) model::setStructureLevel(game->buildings, name, level);
        core::recalculatePPS(*game);
        ASSERT_NEAR(pps(), c.pps, 1e-9);
        game->points = model::encodeValue(0);
        fireAfter(scenes::tickIntervalMs);
        EXPECT_NEAR(balance(), c.perTick, 1e-9);
        // Six more ticks make seven, one second's worth. Rounding happens per tick, so 47 PPS
        // earns 7 × 6.71 = 46.97 and not 47.
        for (int i = 0; i < 6; ++i) fireAfter(scenes::tickIntervalMs);
        EXPECT_NEAR(balance(), c.perSecond, 1e-9);
        platform->manualClock().setWallSeconds(platform->clock().wallSeconds() + 1);  // no per-second bound
    }
}

TEST_F(TickTest, WorkedExampleEarnsFortySixNinetySevenASecond) {
    model::setStructureLevel(game->buildings, "Student", 3);
    model::setStructureLevel(game->buildings, "Chef", 2);
    model::setStructureLevel(game->buildings, "Teacher", 1);
    core::recalculatePPS(*game);
    EXPECT_EQ(sceneState().ppsLabel->text(), "47 PPS");
    stopTimer();
    const double start = balance();
    for (int i = 0; i < 7; ++i) fireAfter(scenes::tickIntervalMs);
    EXPECT_NEAR(balance() - start, 46.97, 1e-9);
}

TEST_F(TickTest, HundredthTickSavesBeforeItsIncome) {
    model::setStructureLevel(game->buildings, "Student", 1);  // 2 PPS: every tick earns 0.29
    core::recalculatePPS(*game);
    stopTimer();
    auto& s = sceneState();
    // The next accepted firing is then number 99, one short of the save.
    s.tickCount = 99;
    auto& http = platform->fakeHttp();
    // A save asks for the server time, so the number of such requests in the history shows whether
    // one has happened.
    auto timeRequests = [&http] {
        int n = 0;
        for (const auto& r : http.history) n += r.url.find("appTimestamp") != std::string::npos;
        return n;
    };
    const int before = timeRequests();
    fireAfter(scenes::tickIntervalMs);  // 99th
    EXPECT_EQ(timeRequests(), before);
    game->points = model::encodeValue(123.45);
    fireAfter(scenes::tickIntervalMs);  // 100th: saves, which asks for the server time first
    EXPECT_EQ(timeRequests(), before + 1);
    // Had the income been added before the save, the store would hold 123.74 in its encoded form
    // instead of 123.45.
    EXPECT_DOUBLE_EQ(game->store->get("pointsX")->template get<double>(),
                     model::encodeValue(123.45).stored());
    EXPECT_DOUBLE_EQ(balance(), 123.74);  // the tick's own income comes after the save
    fireAfter(scenes::tickIntervalMs);    // 101st
    EXPECT_EQ(timeRequests(), before + 1);
}

TEST_F(TickTest, StarsFallForTenSecondsAndAreThenRemoved) {
    stopTimer();
    fireAfter(scenes::tickIntervalMs);
    auto star = sceneState().fallingStars.back().image;
    EXPECT_EQ(star->y, 0);
    advance(5000);
    // Half of the ten-second fall. A steady fall from 0 that is at 252.5 here ends at 505.
    EXPECT_NEAR(star->y, 252.5, 2);
    advance(5100);
    EXPECT_TRUE(star->isRemoved());
    // Taking the image off the screen is not enough: a landed star left in the list could still be
    // consumed by a tap.
    for (const auto& s : sceneState().fallingStars) EXPECT_NE(s.image, star);
}

TEST_F(TickTest, NoStarInTheListHasLanded) {
    advance(60000);  // a minute of untapped stars
    for (const auto& s : sceneState().fallingStars) {
        EXPECT_FALSE(s.image->isRemoved());
        EXPECT_LT(s.image->y, scenes::starFallEndY);
    }
    // Seven stars a second for ten seconds is 70 in the air; the bound leaves room for two more.
    EXPECT_LE(sceneState().fallingStars.size(), 72u);
}

TEST_F(TickTest, FallingStarsUseTheirPicturesPlacesAndTurns) {
    stopTimer();
    for (int i = 0; i < 300; ++i) {
        fireAfter(scenes::tickIntervalMs);
        // A new wall second for each firing, or the per-second bound would drop some and back()
        // would return an earlier star again.
        platform->manualClock().setWallSeconds(platform->clock().wallSeconds() + 1);
        const auto& star = sceneState().fallingStars.back();
        const std::string& p = star.image->path;
        ASSERT_TRUE(p.rfind("graphics/stars/star", 0) == 0 && p.size() > 24) << p;
        // The prefix is 19 characters long, so index 19 is the picture's number. The assertion
        // above guarantees that the index exists.
        const int n = p[19] - '0';
        EXPECT_TRUE(n >= 1 && n <= 4) << p;
        // 3.2 points is a hundredth of the 320-point width, so each star starts at a whole
        // percentage of it, from 0 to 100.
        const double q = star.image->x / 3.2;
        EXPECT_NEAR(q, std::round(q), 1e-9);
        EXPECT_GE(star.image->x, 0);
        EXPECT_LE(star.image->x, 320);
        EXPECT_EQ(star.image->width(), 50);
    }
}

TEST_F(TickTest, EveryRotationTargetIsAWholeNumberOfDegreesFromTwoFiftyToFiveHundred) {
    stopTimer();
    int clockwise = 0;
    for (int i = 0; i < 200; ++i) {
        scenes::onGameTick(scene());  // no time passes: all stars start together
        platform->manualClock().setWallSeconds(platform->clock().wallSeconds() + 1);
    }
    platform->manualClock().advance(5000);  // half-way down, half-way turned
    // Moving the manual clock does not move the tweens, so they are brought up to date by hand
    // before the rotations are read.
    platform->tweens().update();
    for (const auto& star : sceneState().fallingStars) {
        // After half of the fall the rotation is half of its target, so doubling it gives the
        // target back.
        const double target = star.image->rotation * 2;
        EXPECT_NEAR(target, std::round(target), 1e-6);
        EXPECT_GE(std::abs(target), 250 - 1e-6);
        EXPECT_LE(std::abs(target), 500 + 1e-6);
        clockwise += target > 0;
    }
    // If both directions are equally likely, about 100 of the 200 stars turn clockwise. The bounds
    // lie 40 away, more than five standard deviations, so chance alone hardly ever fails this.
    EXPECT_GT(clockwise, 60);
    EXPECT_LT(clockwise, 140);
}

TEST_F(TickTest, ZeroIncomeLeavesTheTitle) {
    advance(3000);
    // About 21 ticks have run by now, and adding nothing must not replace the title with a number.
    EXPECT_EQ(sceneState().pointsLabel->text(), "KENZULI");
    EXPECT_EQ(balance(), 0);
}

TEST_F(TickTest, TenMinutesOfPlayRunQuickly) {
    model::setStructureLevel(game->buildings, "Student", 10);
    core::recalculatePPS(*game);
    const double start = balance();
    advance(10 * 60 * 1000);
    // A loose bound: 1100 points over 600 seconds is under two a second, enough to show that
    // income kept coming throughout.
    EXPECT_GT(balance() - start, 1100);
}

}  // namespace
