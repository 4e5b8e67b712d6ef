// Friend invites in the running game: login, dialog, and which answers pay how much.
#include <gtest/gtest.h>

#include "services/invite_answer.h"
#include "services/invites.h"
#include "services_fixture.h"

namespace {

using services_test::ServicesFixture;

// Builds the whole alert text around the reward, which is passed as the text shown, such as "7.5",
// so that its number format is compared too.
std::string inviteMessage(const std::string& reward) {
    return "You have claimed " + reward +
           " extra points by inviting facebook friends. Thank you for your support! The more support we get, "
           "the "
           "more updates we will bring.";
}

// Uses a scripted social client that records login and dialog requests and answers only when the
// test reports a result, so every step between row tap and payment can be held or failed on its
// own.
class InvitesTest : public ServicesFixture {
  protected:
    // The "Facebook" row with a successful login: the dialog is open.
    void openDialog() {
        tapRow("Facebook");
        ASSERT_TRUE(social->reportLogin(true));
    }
    void answer(const std::string& text) { ASSERT_TRUE(social->reportDialog(text)); }
};

// Both taps come before any login is answered: two logins wait side by side, no dialog opens until
// one succeeds, and each success opens its own.
TEST_F(InvitesTest, EveryRowTapLogsInAndEverySuccessfulLoginOpensTheDialog) {
    tapRow("Facebook");
    tapRow("Facebook");
    ASSERT_EQ(social->logins.size(), 2u);
    EXPECT_EQ(social->logins[0], game->gFBappID);
    EXPECT_TRUE(social->dialogs.empty());
    ASSERT_TRUE(social->reportLogin(true));
    ASSERT_TRUE(social->reportLogin(true));
    ASSERT_EQ(social->dialogs.size(), 2u);
    EXPECT_EQ(social->dialogs[0], "Download this game and see if you can beat my score!");
}

TEST_F(InvitesTest, FailedLoginOrOtherEventsDoNothing) {
    tapRow("Facebook");
    ASSERT_TRUE(social->reportLogin(false));
    // Read as a dialog answer, this text would enter friend 2345, since the first number is taken
    // as the request id. The event's kind alone keeps it out.
    ASSERT_TRUE(social->report({services::InviteEvent::Kind::Other, true, "1 2345"}));
    EXPECT_TRUE(social->dialogs.empty());
    EXPECT_TRUE(game->facebookRequests.empty());
    EXPECT_EQ(alertCount(), 0u);
}

// Each case runs the whole path from login to alert. The first run of digits is dropped as the
// request id, later runs above ten are friends, and each new one pays a hundredth of the balance:
// "req 5 to 10 and 11" at 100 points drops 5, rejects 10 and pays 1 for 11.
TEST_F(InvitesTest, AnswersAndWhatTheyPay) {
    struct Case {
        const char* answer;
        double balance;
        std::vector<std::string> entered;  // new ids in the map
        double after;                      // balance afterwards
        const char* shown;                 // reward in the alert, none when empty
    };
    const Case cases[] = {
        {"900 7 345 345", 200, {"345"}, 202, "2"},      // one friend, a hundredth
        {"request=880011", 200, {}, 200, ""},           // a single run: only the request id
        {"req 5 to 10 and 11", 100, {"11"}, 101, "1"},  // 10 does not count, 11 does
        {"r1&to[0]=011", 100, {"011"}, 101, "1"},       // entered under its text, value 11
        {"request=1&to[0]=1200345&to[1]=1200346&to[2]=1200347",
         250,
         {"1200345", "1200346", "1200347"},
         257.5,
         "7.5"},
        {"id 42 friend 4242", 0, {"4242"}, 0, "0"},  // nothing to share, yet recorded
        {"", 100, {}, 100, ""},
    };
    stopTicks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Known friends pay nothing, so entries left from an earlier case would change this one's
        // reward.
        game->facebookRequests.clear();
        closeAllAlerts();
        setBalance(c.balance);
        openDialog();
        // Counted after the dialog has opened, so that only requests caused by the answer itself
        // show as growth.
        const auto savesBefore = platform->fakeHttp().history.size();
        answer(c.answer);
        std::vector<std::string> entered;
        for (const auto& [id, value] : game->facebookRequests) {
            EXPECT_TRUE(value);
            entered.push_back(id);
        }
        auto expected = c.entered;
        // The map hands out its ids in text order, so the expected ones are sorted the same way.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entered, expected);
        EXPECT_DOUBLE_EQ(balance(), c.after);
        // Tests for an empty text, not for a zero reward: the "0" case still expects an alert and
        // a save, because a friend was recorded.
        if (*c.shown) {
            ASSERT_EQ(alertCount(), 1u);
            EXPECT_EQ(newestAlert().title, "Extra Points!");
            EXPECT_EQ(newestAlert().message, inviteMessage(c.shown));
            EXPECT_EQ(newestAlert().buttons, std::vector<std::string>{"Okay"});
            // Saved: the balance and the grown map are in the store (and a save asks for the time).
            EXPECT_EQ(game->store->get("pointsX"), game->points.stored());
            EXPECT_EQ(game->store->get("fbrequests")->size(), c.entered.size());
            EXPECT_GT(platform->fakeHttp().history.size(), savesBefore);
        } else {
            EXPECT_EQ(alertCount(), 0u);
            EXPECT_EQ(platform->fakeHttp().history.size(), savesBefore);  // no save
        }
        answerTimesQuietly();
    }
}

// An answer that is absent, unlike the empty text in the table above, carries no string at all; it
// too must leave map and alerts untouched.
TEST_F(InvitesTest, DialogWithoutAnswerDoesNothing) {
    setBalance(100);
    openDialog();
    ASSERT_TRUE(social->reportDialog(std::nullopt));
    EXPECT_TRUE(game->facebookRequests.empty());
    EXPECT_EQ(alertCount(), 0u);
}

// The same friend comes back under three request ids. The first pays 1000 / 100 = 10, the second
// nothing, and the third, after the reset has forgotten the friend, 500 / 100 = 5.
TEST_F(InvitesTest, AFriendEarnsOnceUntilTheGameIsReset) {
    stopTicks();
    setBalance(1000);
    openDialog();
    answer("request=5&to[0]=1200345");
    EXPECT_DOUBLE_EQ(balance(), 1010);
    closeAllAlerts();

    openDialog();
    answer("request=6&to[0]=1200345");
    EXPECT_DOUBLE_EQ(balance(), 1010);
    EXPECT_EQ(alertCount(), 0u);

    tapRow("Reset game");
    ASSERT_TRUE(tapText("Yes"));
    setBalance(500);
    openDialog();
    answer("request=7&to[0]=1200345");
    EXPECT_DOUBLE_EQ(balance(), 505);
    EXPECT_EQ(game->facebookRequests.count("1200345"), 1u);
}

// The friend is looked up in the game started afterwards, so the id must have come back from the
// store.
TEST_F(InvitesTest, SavedFriendsSurviveARestart) {
    setBalance(100);
    openDialog();
    answer("request=5&to[0]=1200345");
    restart();
    EXPECT_EQ(game->facebookRequests.count("1200345"), 1u);
}

// Runs stay text and keep their leading zeros, and any other character splits them, signs and
// decimal points included: "-5.25" gives "5" and "25".
TEST(InviteAnswer, DigitRuns) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        V runs;
    };
    const Case cases[] = {
        {"", {}},
        {"abc", {}},
        {"0", {"0"}},
        {"request=880011&to[0]=1200345&to[1]=1200346", {"880011", "0", "1200345", "1", "1200346"}},
        {"12a34", {"12", "34"}},
        {"007x", {"007"}},
        {"-5.25", {"5", "25"}},
        {"\xd9\xa3 99", {"99"}},  // only the digits 0 to 9 make a run
    };
    for (const auto& c : cases) EXPECT_EQ(services::digitRuns(c.text), c.runs) << c.text;
}

// Leading zeros add nothing to the value, so "011" passes and "0000000010" is still ten. The
// 29-digit run does not fit a 64-bit integer, so the comparison must not depend on converting to
// one.
TEST(InviteAnswer, FriendIdsAreValuesAboveTen) {
    for (const char* run : {"11", "011", "0011", "99", "100", "12345678901234567890123456789"})
        EXPECT_TRUE(services::countsAsFriendId(run)) << run;
    for (const char* run : {"", "0", "00", "7", "10", "010", "0000000010"})
        EXPECT_FALSE(services::countsAsFriendId(run)) << run;
}

TEST(InviteAnswer, NewFriendsSkipTheRequestIdRepeatsAndKnownIds) {
    const std::map<std::string, bool> known = {{"345", true}};
    using V = std::vector<std::string>;
    EXPECT_EQ(services::newlyInvitedFriends("900 7 345 345", {}), V{"345"});
    EXPECT_EQ(services::newlyInvitedFriends("900 7 345 345", known), V{});
    // Only the first 900 is the request id; the second counts as a friend. "11" and "011" have
    // equal values but differ as text, so both are kept, in order of appearance, and the last "11"
    // is a repeat.
    EXPECT_EQ(services::newlyInvitedFriends("900 900 11 011 11", {}), (V{"900", "11", "011"}));
    EXPECT_EQ(services::newlyInvitedFriends("12345", {}), V{});
}

// The product of balance and friends is rounded to a whole number before the division by 100.
// Rounding the balance first would turn 123.45 for two friends into 2.46 instead of 2.47.
TEST(InviteAnswer, RewardIsAHundredthOfTheBalancePerFriend) {
    EXPECT_DOUBLE_EQ(services::inviteReward(250, 3), 7.5);
    EXPECT_DOUBLE_EQ(services::inviteReward(200, 1), 2);
    EXPECT_DOUBLE_EQ(services::inviteReward(0.5, 1), 0.01);  // 0.5 rounds up to 1
    EXPECT_DOUBLE_EQ(services::inviteReward(0.49, 1), 0);
    EXPECT_DOUBLE_EQ(services::inviteReward(123.45, 2), 2.47);  // 246.9 -> 247
}

}  // namespace
