// The desktop stand-ins of the phone's ad and social clients, driven through their own screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "services/desktop_ads.h"
#include "services/desktop_social.h"
#include "services/invites.h"
#include "services_fixture.h"

namespace {

using services_test::ServicesFixture;

using testing_support::findNamed;

// Runs the game with the ad and social clients it makes for itself, and works them by taps at
// stage positions. Both clients answer from the game loop, so a test that closes a card or window
// must advance a little before it reads the alert, the balance or the invited friends.
class DesktopClientsTest : public ServicesFixture {
  protected:
    void SetUp() override {
        // The game makes its own desktop clients: none is handed in.
        launch();
        advance(2100 + 600);
        answerTimesQuietly();
        openBand(4);
        // With ticks stopped the balance changes only through what a test does, which is what lets
        // the tests compare it exactly.
        stopTicks();
    }
    // A cast to a reference throws std::bad_cast if the game holds another kind of client, so a
    // wrong setup fails the test at once.
    services::DesktopAdNetwork& adNetwork() { return dynamic_cast<services::DesktopAdNetwork&>(*game->ads); }
    services::DesktopSocialNetwork& socialNetwork() {
        return dynamic_cast<services::DesktopSocialNetwork&>(*game->social);
    }
    // Taps the middle of the object: a 40 by 20 object is hit at its local (20, 10), converted to
    // content coordinates first because the platform takes taps there. A failed assertion here
    // leaves only this helper; the calling test goes on.
    void tapObject(const std::shared_ptr<engine::DisplayObject>& object) {
        ASSERT_TRUE(object);
        const auto c = object->localToContent({object->width() / 2, object->height() / 2});
        platform->tap(c.x, c.y);
    }
    void tapNamed(const std::string& name) { tapObject(findNamed(platform->display().stage(), name)); }
    void tapLastChild(const std::string& name) {
        auto group = std::dynamic_pointer_cast<engine::Group>(findNamed(platform->display().stage(), name));
        // The cast gives null both for a missing object and for one that is no group; the check
        // for children must come before back(), which needs a non-empty list.
        ASSERT_TRUE(group && !group->children().empty()) << name;
        tapObject(group->children().back());
    }
    // A toolkit button, tapped on its label (its last child): the button hears it by the tap rule.
    void tapButton(const std::string& label) {
        auto button = std::dynamic_pointer_cast<engine::Group>(
            findNamed(platform->display().stage(), "button:" + label));
        ASSERT_TRUE(button) << label;
        tapObject(button->children().back());
    }
};

// Follows one card to its end. After 2600 ms it shows 3 seconds, and at 2600 + 2500 = 5100 ms it
// has finished; the early-close test finds it unfinished at 4000 ms, so the end lies between the
// two.
TEST_F(DesktopClientsTest, WatchedCardEarnsTheReward) {
    setBalance(200);
    tapRow("Extra Points");
    ASSERT_NE(adNetwork().card(), nullptr);
    advance(2600);
    EXPECT_EQ(adNetwork().card()->secondsLeft(), 3);
    EXPECT_TRUE(textShown("3"));
    screenshot("ad_card_playing");
    advance(2500);
    ASSERT_TRUE(adNetwork().card()->finished());
    EXPECT_TRUE(textShown("Reward earned!"));
    EXPECT_FALSE(textShown("Skip"));
    screenshot("ad_card_finished");
    // Reaching the end pays nothing yet: the reward is reported only once the card has been
    // closed.
    EXPECT_EQ(alertCount(), 0u);
    tapLastChild("adClose");
    EXPECT_EQ(adNetwork().card(), nullptr);
    advance(20);  // the client reports from the loop
    EXPECT_EQ(newestAlert().title, "Extra Points!");
    // The watched video adds 20 points to the 200 set above.
    EXPECT_DOUBLE_EQ(balance(), 220);
    EXPECT_EQ(game->adsViewed, 1);
}

// Skipping ends like having no video at all: the same alert, no points and no view counted.
TEST_F(DesktopClientsTest, SkippedCardShowsNoVideo) {
    setBalance(200);
    tapRow("Extra Points");
    advance(1200);
    tapButton("Skip");
    EXPECT_EQ(adNetwork().card(), nullptr);
    advance(20);
    EXPECT_EQ(newestAlert().title, "No ads currently");
    EXPECT_DOUBLE_EQ(balance(), 200);
    EXPECT_EQ(game->adsViewed, 0);
    // The client's card pointer is already null; this checks that the card's objects have left the
    // stage as well.
    EXPECT_FALSE(findNamed(platform->display().stage(), "adCard"));
    // 6000 ms reaches beyond the moment the card would have finished, so a countdown still running
    // would show up as a second alert.
    advance(6000);  // nothing of the card lingers
    EXPECT_EQ(alertCount(), 1u);
}

TEST_F(DesktopClientsTest, CardCannotBeClosedWithARewardBeforeItsEnd) {
    tapRow("Extra Points");
    advance(4000);
    // Calling close() directly goes round the buttons, which shows that the reward depends on the
    // card having finished and not on the way it was closed.
    adNetwork().card()->close();  // even if the close button were reached early
    advance(20);
    EXPECT_EQ(newestAlert().title, "No ads currently");
}

// Even with no card to show, the client still answers from the loop, so the player gets the alert
// instead of silence.
TEST_F(DesktopClientsTest, WithoutVideosTheCardIsNotShown) {
    adNetwork().setVideoAvailable(false);
    tapRow("Extra Points");
    EXPECT_EQ(adNetwork().card(), nullptr);
    advance(20);
    EXPECT_EQ(newestAlert().title, "No ads currently");
}

// A new client is made after each change of the variable, so the test holds whether it is read at
// construction or on the query. "1" switches videos off, while "0" counts the same as unset.
TEST(DesktopAds, EnvironmentSwitchesVideosOff) {
    engine::TestPlatform headless;
    ::setenv("KENZULI_NO_ADS", "1", 1);
    EXPECT_FALSE(services::DesktopAdNetwork(headless).videoAvailable());
    ::setenv("KENZULI_NO_ADS", "0", 1);
    EXPECT_TRUE(services::DesktopAdNetwork(headless).videoAvailable());
    ::unsetenv("KENZULI_NO_ADS");
    EXPECT_TRUE(services::DesktopAdNetwork(headless).videoAvailable());
}

// Each checked friend pays a hundredth of the balance: 300 points and two friends give 6, hence
// 306.
TEST_F(DesktopClientsTest, InviteWindowAnswersWithTheCheckedFriends) {
    setBalance(300);
    tapRow("Facebook");
    advance(20);  // the login succeeds at once, reported from the loop
    ASSERT_TRUE(socialNetwork().dialogOpen());
    EXPECT_TRUE(textShown("Invite Friends"));
    EXPECT_TRUE(textShown("\u201C" + std::string(services::invitationMessage) + "\u201D"));
    const auto& friends = services::sampleFriends();
    // Guards the index 2 used below; a shorter list would be read past its end.
    ASSERT_GE(friends.size(), 3u);
    ASSERT_TRUE(tapText(friends[0].name));
    // The friend at index 1 stays unchecked, so the count of two below shows that only checked
    // friends are sent.
    ASSERT_TRUE(tapText(friends[2].name));
    screenshot("invite_window");
    tapButton("Send");
    EXPECT_FALSE(socialNetwork().dialogOpen());
    advance(20);
    EXPECT_EQ(game->facebookRequests.size(), 2u);
    EXPECT_EQ(game->facebookRequests.count(friends[0].id), 1u);
    EXPECT_EQ(game->facebookRequests.count(friends[2].id), 1u);
    EXPECT_DOUBLE_EQ(balance(), 306);
    EXPECT_EQ(newestAlert().title, "Extra Points!");
}

// Both ways out run in one game, so the second round also shows that the window opens again after
// being dismissed.
TEST_F(DesktopClientsTest, InviteWindowCancelAndCloseAnswerWithoutText) {
    setBalance(300);
    for (const char* how : {"cancel", "close"}) {
        SCOPED_TRACE(how);
        tapRow("Facebook");
        advance(20);
        ASSERT_TRUE(socialNetwork().dialogOpen());
        // A friend is checked first so that there is a choice to discard; otherwise an empty
        // result would prove little.
        ASSERT_TRUE(tapText(services::sampleFriends()[1].name));
        if (std::string(how) == "cancel")
            tapButton("Cancel");
        else
            tapNamed("closeButton");
        EXPECT_FALSE(socialNetwork().dialogOpen());
        advance(20);
        EXPECT_TRUE(game->facebookRequests.empty());
        EXPECT_EQ(alertCount(), 0u);
        EXPECT_DOUBLE_EQ(balance(), 300);
    }
}

TEST_F(DesktopClientsTest, UsernameWindowScreenshot) {
    tapRow("Send Points");
    ASSERT_TRUE(textShown("Send to KVG"));
    screenshot("username_window");
}

}  // namespace

namespace {

// The screen size has to be known at launch, so these tests skip the desktop fixture's setup and
// repeat its steps after their own launch.
class TallScreenTest : public services_test::ServicesFixture {
  protected:
    void SetUp() override {}  // each test launches on its own screen
};

// A tall phone shows less than 320 points across: every text of the card still fits.
// Every text and the night background of the card lie on the visible area, and cover it.
void expectCardOnVisibleArea(engine::TestPlatform& platform) {
    auto card = findNamed(platform.display().stage(), "adCard");
    ASSERT_TRUE(card);
    const auto& m = platform.display().metrics();
    // The lambda calls itself for nested groups, which needs a named std::function type; with auto
    // it could not refer to itself.
    std::function<void(const engine::Group&)> check = [&](const engine::Group& g) {
        for (const auto& child : g.children()) {
            if (auto text = std::dynamic_pointer_cast<engine::Text>(child)) {
                const auto left = text->localToContent({0, 0}),
                           right = text->localToContent({text->width(), 0});
                // Half a unit of tolerance absorbs rounding in the coordinate conversion. The
                // visible area need not start at 0, so both edges are measured from its origin.
                EXPECT_GE(left.x, m.originX - 0.5) << text->text();
                EXPECT_LE(right.x, m.originX + m.visibleWidth + 0.5) << text->text();
            }
            if (auto sub = std::dynamic_pointer_cast<engine::Group>(child)) check(*sub);
        }
    };
    check(dynamic_cast<const engine::Group&>(*card));
    // Relies on the background being the card's first child; an object inserted before it would be
    // measured instead.
    const auto& night = dynamic_cast<const engine::Group&>(*card).children().front();
    const auto topLeft = night->localToContent({0, 0});
    const auto bottomRight = night->localToContent({night->width(), night->height()});
    EXPECT_NEAR(topLeft.x, m.originX, 0.5);
    EXPECT_NEAR(topLeft.y, m.originY, 0.5);
    EXPECT_NEAR(bottomRight.x, m.originX + m.visibleWidth, 0.5);
    EXPECT_NEAR(bottomRight.y, m.originY + m.visibleHeight, 0.5);
}

TEST_F(TallScreenTest, CardFitsANarrowerVisibleArea) {
    testing_support::GameOptions tall;
    tall.pixelWidth = 640, tall.pixelHeight = 1136, tall.model = "iPhone";
    launch(tall);
    advance(2700);
    answerTimesQuietly();
    openBand(4);
    tapRow("Extra Points");
    // Long enough for the card to finish, so the texts of its end state are the ones measured.
    advance(5200);
    screenshot("ad_card_tall_screen");
    expectCardOnVisibleArea(*platform);
}

// A window resized (or a phone turned) while the card plays: the card follows the new screen.
TEST_F(TallScreenTest, CardFollowsAScreenThatChangesShape) {
    testing_support::GameOptions options;
    options.pixelWidth = 640, options.pixelHeight = 960;
    // The capacity covers the largest width and height the loop below resizes to.
    options.capacityWidth = 1536, options.capacityHeight = 2048;
    launch(options);
    advance(2700);
    answerTimesQuietly();
    openBand(4);
    tapRow("Extra Points");
    advance(1000);
    for (auto [w, h] : {std::pair{540, 1170}, {1536, 2048}, {640, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ASSERT_TRUE(platform->resize(w, h));
        // No time passes between the resize and this check, so the card has to be laid out again
        // within the resize itself. The last size returns to the launch shape, which catches
        // leftovers of the earlier ones.
        expectCardOnVisibleArea(*platform);
    }
    screenshot("ad_card_after_resize");
}

}  // namespace
