// Rewarded video adverts in the running game: what each outcome of a video does to the balance,
// the count and the alerts, and when the client is asked for what.
#include <gtest/gtest.h>

#include "config/build_settings.h"
#include "scenes/mainGame/scene_state.h"
#include "services/ads.h"
#include "services_fixture.h"

namespace {

using services::AdEvent;
using services_test::ServicesFixture;

// These tests play the part of the advert client: they report the outcome of a video and check the
// balance, the count of rewarded adverts and the alert that follows. Asking for a video and being
// rewarded are separate steps, since tapping the row only sends a request and the reward depends
// on a later report. The fixture's client records initialisations, sessions and requests, which
// shows when the game called it. Where the balance matters the ticks are mostly stopped, so that
// income does not blur the sums.
class AdsTest : public ServicesFixture {};

std::string rewardMessage(const std::string& reward) {
    return "You have claimed " + reward +
           " extra points from having viewed ads. Thank you for your support! The more support we get, the "
           "more "
           "updates we will bring.";
}

TEST_F(AdsTest, ClientIsInitialisedOnceWithTheIosPairOffAndroid) {
    ASSERT_EQ(ads->inits.size(), 1u);
    EXPECT_EQ(ads->inits[0].first, config::adAppIdIos);
    EXPECT_EQ(ads->inits[0].second, config::adAppSignatureIos);
    // Starting the game initialises the client but opens no session; sessions come with a resume.
    EXPECT_TRUE(ads->sessions.empty());
}

TEST(AdSettings, AndroidGetsItsOwnPairEveryOtherPlatformTheIosPair) {
    EXPECT_EQ(services::adSettingsFor("Android").appId, config::adAppIdAndroid);
    EXPECT_EQ(services::adSettingsFor("Android").signature, config::adAppSignatureAndroid);
    // The match is exact and case-sensitive, so "android" gets the iOS pair, as does an empty
    // name.
    for (const char* name : {"iOS", "Desktop", "android", ""}) {
        EXPECT_EQ(services::adSettingsFor(name).appId, config::adAppIdIos) << name;
        EXPECT_EQ(services::adSettingsFor(name).signature, config::adAppSignatureIos) << name;
    }
}

TEST_F(AdsTest, EveryResumeStartsANewSession) {
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    ASSERT_EQ(ads->sessions.size(), 2u);
    EXPECT_EQ(ads->sessions[1].first, config::adAppIdIos);
    EXPECT_EQ(ads->sessions[1].second, config::adAppSignatureIos);
    // Resuming uses the same pair again but does not repeat the initialisation.
    EXPECT_EQ(ads->inits.size(), 1u);
}

TEST_F(AdsTest, RewardIsATenthOfTheBalanceRoundedHalfUp) {
    struct Case {
        double balance, reward;
        const char* shown;
    };
    // A tenth of 123.45 is 12.345, giving 12; 98.765 gives 99; 0.5 rounds up to 1; 0.499 gives 0.
    // The last case still counts the advert and shows its alert, with a reward of 0.
    const Case cases[] = {{123.45, 12, "12"}, {987.65, 99, "99"}, {5.00, 1, "1"}, {4.99, 0, "0"}};
    stopTicks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        setBalance(c.balance);
        // The count runs on from case to case, so each is compared with its own starting value.
        const double before = game->adsViewed;
        ASSERT_TRUE(ads->report(AdEvent::RewardEarned));
        EXPECT_DOUBLE_EQ(balance(), c.balance + c.reward);
        EXPECT_EQ(game->adsViewed, before + 1);
        const auto alert = newestAlert();
        EXPECT_EQ(alert.title, "Extra Points!");
        EXPECT_EQ(alert.message, rewardMessage(c.shown));
        EXPECT_EQ(alert.buttons, std::vector<std::string>{"Okay"});
        // Closes the alert before the next case and shows that the points were added by the
        // report, not by the button.
        ASSERT_TRUE(platform->ui().pressAlertButton(1));
        EXPECT_DOUBLE_EQ(balance(), c.balance + c.reward);  // the button does nothing more
    }
    EXPECT_EQ(sceneState().pointsLabel->text(), "4.99");
    // Nothing is saved by a reward: the store still holds the count of the last save.
    EXPECT_EQ(game->store->get("adsViewed").value_or(0), 0);
}

TEST_F(AdsTest, TheThousandthRewardIsTheLastOne) {
    stopTicks();
    setBalance(100);
    // The limit is tested against the count before it is raised: 999 still earns, taking 100 to
    // 110, and 1000 is refused.
    game->adsViewed = 999;
    ASSERT_TRUE(ads->report(AdEvent::RewardEarned));
    EXPECT_DOUBLE_EQ(balance(), 110);
    EXPECT_EQ(game->adsViewed, 1000);
    // Clears the first reward's alert, so the one read below can only come from the refused
    // report.
    closeAllAlerts();

    ASSERT_TRUE(ads->report(AdEvent::RewardEarned));
    EXPECT_DOUBLE_EQ(balance(), 110);
    EXPECT_EQ(game->adsViewed, 1000);
    const auto alert = newestAlert();
    EXPECT_EQ(alert.title, "No more rewards for you");
    EXPECT_EQ(alert.message,
              "You have claimed points from 1000 ads. Thank you for your support! No more ad rewards for you "
              "though.");
    EXPECT_EQ(alert.buttons, std::vector<std::string>{"Okay"});
}

TEST_F(AdsTest, ExtraPointsRowAsksForAVideoEvenPastTheCap) {
    tapRow("Extra Points");
    EXPECT_EQ(ads->videosRequested, 1);
    EXPECT_EQ(alertCount(), 0u);  // nothing is shown until the client reports
    // The limit plays no part in asking for a video; it is applied only when a reward is reported.
    game->adsViewed = 1000;
    tapRow("Extra Points");
    EXPECT_EQ(ads->videosRequested, 2);
}

TEST_F(AdsTest, NoVideoTellsThePlayerAndChangesNothing) {
    stopTicks();
    setBalance(50);
    ASSERT_TRUE(ads->report(AdEvent::NoVideoShown));
    const auto alert = newestAlert();
    EXPECT_EQ(alert.title, "No ads currently");
    EXPECT_EQ(alert.message, "There are not any ads to be displayed currently. Please try again later.");
    EXPECT_EQ(alert.buttons, std::vector<std::string>{"Okay"});
    EXPECT_DOUBLE_EQ(balance(), 50);
    EXPECT_EQ(game->adsViewed, 0);
}

TEST_F(AdsTest, OtherEventsAreIgnored) {
    setBalance(50);
    ASSERT_TRUE(ads->report(AdEvent::Other));
    EXPECT_EQ(alertCount(), 0u);
    EXPECT_EQ(game->adsViewed, 0);
}

TEST_F(AdsTest, ResetKeepsTheRewardCount) {
    stopTicks();
    setBalance(300);
    ASSERT_TRUE(ads->report(AdEvent::RewardEarned));
    closeAllAlerts();
    tapRow("Reset game");
    ASSERT_TRUE(tapText("Yes"));
    EXPECT_DOUBLE_EQ(balance(), 0);
    EXPECT_EQ(game->adsViewed, 1);
    // A reward alone does not write the count to the store, so finding 1 here shows that the reset
    // saved the game with the count kept.
    EXPECT_EQ(game->store->get("adsViewed"), 1);
}

}  // namespace
