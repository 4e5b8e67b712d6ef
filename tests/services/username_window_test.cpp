// `UsernameWindow`: how the first transfer gets its character name.
#include <gtest/gtest.h>

#include <functional>

#include "partner_fixture.h"

namespace {

using services_test::PartnerFixture;

// Drives the username window through simulated taps and typing. SetUp leaves it open over a
// balance of 25 with the game tick stopped, so that ticking cannot disturb the balance. The tests
// then edit the field, end the input or close the window, and read the balance, the alerts and the
// window's state. A usable name takes the points out at once and raises a request; a refusing
// reply puts them back. The window closes about 200 ms after the input ends, so tests advance the
// clock before expecting it gone.
class UsernameWindowTest : public PartnerFixture {
  protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        stopTicks();
        setBalance(25);
        tapRow("Send Points");
        // A fatal failure here makes gtest skip the test body, which dereferences both pointers
        // without checking them.
        ASSERT_TRUE(game->partner && game->partner->usernameWindow);
    }
    bool windowOpen() { return game->partner->usernameWindow && game->partner->usernameWindow->isOpen(); }
    void tapInput() {
        // The field's own coordinates are converted to content ones, so the tap follows the field
        // wherever the window puts it.
        auto view = game->partner->inputName->view();
        const auto c = view->localToContent({30, 18});
        platform->tap(c.x, c.y);
    }

  public:  // the ways to end the input, for a table of them
    void tapOutside() { platform->tap(160, 470); }
    void pressEnter() { platform->ui().enter(); }
};

TEST_F(UsernameWindowTest, ShowsTitleTextAndInput) {
    EXPECT_TRUE(textShown("Send to KVG"));
    EXPECT_TRUE(
        textShown("Enter a KVG username below, and you can send your points to that character. Sent points "
                  "will automatically be converted to popularity points on KVG, which can be used to "
                  "purchase special items."));
    EXPECT_EQ(game->partner->inputName->text(), "Username");
    EXPECT_FALSE(textShown("Tap screen to finish text input."));
    tapInput();
    EXPECT_TRUE(game->partner->inputName->editing());
    EXPECT_TRUE(textShown("Tap screen to finish text input."));
    screenshot("username_window_editing");
}

TEST_F(UsernameWindowTest, UntouchedInputSendsNothingAndClosesLater) {
    tapInput();
    tapOutside();
    EXPECT_DOUBLE_EQ(balance(), 25);
    EXPECT_EQ(alertCount(), 0u);
    EXPECT_TRUE(windowOpen());
    // The two steps bracket the 200 ms delay: at 150 ms the window is still up, at 250 ms it is
    // gone.
    advance(150);
    EXPECT_TRUE(windowOpen());
    advance(100);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(partnerRequestCount(), 0u);
}

TEST_F(UsernameWindowTest, EmptiedInputFallsBackToUsername) {
    tapInput();
    // Eight backspaces clear the eight letters of "Username"; the field puts the word back when
    // the input ends empty.
    for (int i = 0; i < 8; ++i) platform->ui().backspace();
    tapOutside();
    EXPECT_EQ(game->partner->inputName->text(), "Username");
    EXPECT_DOUBLE_EQ(balance(), 25);
    EXPECT_EQ(alertCount(), 0u);
    advance(250);
    EXPECT_FALSE(windowOpen());
}

TEST_F(UsernameWindowTest, TypedNameStartsTheTransferWhenATapOutsideOrEnterEndsTheInput) {
    struct End {
        const char* name;
        std::function<void(UsernameWindowTest&)> end;
    };
    for (const End& e : {End{"a tap outside", [](UsernameWindowTest& t) { t.tapOutside(); }},
                         End{"the keyboard's Enter", [](UsernameWindowTest& t) { t.pressEnter(); }}}) {
        SCOPED_TRACE(e.name);
        if (!windowOpen()) {
            closeAlerts();  // the refusal of the case before
            tapRow("Send Points");
        }
        // On the second pass this also shows that a refused name is not remembered, since the row
        // asks for a name again.
        ASSERT_TRUE(windowOpen());
        tapInput();
        for (int i = 0; i < 8; ++i) platform->ui().backspace();
        platform->ui().textTyped("Kage Maru&-7!");  // the space, "&" and "!" cannot be typed
        e.end(*this);
        EXPECT_FALSE(game->partner->inputName->editing());
        EXPECT_FALSE(platform->ui().editingText()) << "the keyboard stays up";
        // All 25 points leave as the input ends, before the request is confirmed; the refusal
        // below brings them back.
        EXPECT_DOUBLE_EQ(balance(), 0);
        pressRequestOk("KageMaru-7");
        EXPECT_EQ(reply(services_test::says(R"({"status":0,"bulk":"No."})")), userCheckBody("KageMaru-7"));
        EXPECT_DOUBLE_EQ(balance(), 25);
        advance(250);
        EXPECT_FALSE(windowOpen());
    }
}

TEST_F(UsernameWindowTest, EndingTheInputTwiceBeforeTheWindowClosesSendsOnce) {
    tapInput();
    for (int i = 0; i < 8; ++i) platform->ui().backspace();
    platform->ui().textTyped("Kage");
    tapOutside();
    tapInput();  // within the 200 ms the window stays open
    tapOutside();
    EXPECT_EQ(alertCount(), 1u);  // one "KVG Request"
    EXPECT_DOUBLE_EQ(balance(), 0);
}

TEST_F(UsernameWindowTest, RememberedNameThatCannotBeSentAsksForANewOne) {
    advance(250);
    // The window from SetUp has to be closed first, or windowOpen() below would be true without
    // the tap having opened it.
    game->partner->usernameWindow->close();
    game->KVGname = "Bad Name!";  // from a damaged store
    tapRow("Send Points");
    EXPECT_TRUE(windowOpen());
    EXPECT_EQ(alertCount(), 0u);
    EXPECT_DOUBLE_EQ(balance(), 25);
}

TEST_F(UsernameWindowTest, CloseButtonOnlyCloses) {
    auto view = game->partner->usernameWindow->view();
    std::shared_ptr<engine::DisplayObject> close;
    // The lambda calls itself through the captured variable, so it needs a declared std::function
    // type, which auto could not give. It walks the whole tree, and a later match replaces an
    // earlier one.
    std::function<void(const engine::Group&)> find = [&](const engine::Group& g) {
        for (const auto& child : g.children()) {
            if (child->name == "closeButton") close = child;
            if (auto sub = std::dynamic_pointer_cast<engine::Group>(child)) find(*sub);
        }
    };
    find(*view);
    ASSERT_TRUE(close);
    const auto c = close->localToContent({close->width() / 2, close->height() / 2});
    platform->tap(c.x, c.y);
    EXPECT_FALSE(windowOpen());
    EXPECT_DOUBLE_EQ(balance(), 25);
    EXPECT_EQ(alertCount(), 0u);
    // Waiting past the 200 ms delay catches a request that would be sent only after the window
    // closed.
    advance(300);
    EXPECT_EQ(partnerRequestCount(), 0u);
    tapRow("Send Points");  // and it can be opened again
    EXPECT_TRUE(windowOpen());
}

// A name wider than the field is not cut to what fits: the field scrolls, and the name sent (and
// then remembered) is the whole of it, up to the partner's 32 characters; past them typing stops
// and the field says why.
TEST_F(UsernameWindowTest, ALongNameIsSentWholeUpToThirtyTwoCharacters) {
    struct Case {
        std::string typed, sent;
        bool limitShown;
    };
    const std::string thirty = "Kage_Maru_of_the_Hidden_Leaf30";
    const std::string name32 = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    // The limit is inclusive: 32 characters pass without the notice, while of 200 typed the first
    // 32 stay and the notice shows.
    const Case cases[] = {
        {thirty, thirty, false},
        {name32, name32, false},
        {std::string(200, 'm'), std::string(32, 'm'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.size());
        closeAlerts();
        setBalance(25);
        if (!windowOpen()) {
            closeAlerts();  // the refusal of the case before
            tapRow("Send Points");
        }
        ASSERT_TRUE(windowOpen());  // the first case has the window of SetUp
        ASSERT_TRUE(windowOpen());
        tapInput();
        for (int i = 0; i < 8; ++i) platform->ui().backspace();
        // Characters arrive one by one, as from a keyboard, so the limit is reached in the middle
        // of typing and not by one long insertion.
        for (char ch : c.typed) platform->ui().textTyped(std::string(1, ch));
        EXPECT_EQ(game->partner->inputName->text(), c.sent);
        EXPECT_EQ(textShown("At most 32 characters"), c.limitShown);
        if (c.limitShown) screenshot("username_window_limit");
        tapOutside();
        pressRequestOk(c.sent);
        EXPECT_EQ(reply(services_test::says(R"({"status":0,"bulk":"No."})")), userCheckBody(c.sent));
        advance(250);
        EXPECT_FALSE(windowOpen());
    }
}

}  // namespace
