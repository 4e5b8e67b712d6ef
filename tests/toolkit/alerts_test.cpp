/*
 * Opens alerts with showAlert, closes them by tapping a button's text or with pressAlertButton,
 * and compares openAlerts(), modalOpen() and the listeners' calls. openAlerts() lists the oldest
 * first, and a press acts on the last entry. Buttons are numbered from 1, and that number is what
 * the listener receives.
 */
#include <string>
#include <vector>

#include "widgets_fixture.h"

namespace widgets_test {
namespace {

class AlertsTest : public WidgetFixture {
  protected:
    // Builds a listener that appends its tag and the button number to heard, so "a" and button 2
    // give "a2". The tag is captured by value because the listener outlives this call; the fixture
    // is captured by pointer.
    std::function<void(int)> record(const std::string& who) {
        return [this, who](int b) { heard.push_back(who + std::to_string(b)); };
    }
    std::vector<std::string> heard;
};

TEST_F(AlertsTest, ButtonTapClosesTheAlertAndReportsTheButtonNumber) {
    ui().showAlert("Choose", "Pick one of three.", {"Red", "Green", "Blue"}, record("a"));
    EXPECT_TRUE(ui().modalOpen());
    ASSERT_EQ(ui().openAlerts().size(), 1u);
    EXPECT_EQ(ui().openAlerts()[0].buttons.size(), 3u);
    ASSERT_TRUE(tapText("Green"));
    // Green is second in the list, so the listener hears 2.
    EXPECT_EQ(heard, std::vector<std::string>{"a2"});
    EXPECT_TRUE(ui().openAlerts().empty());
    EXPECT_FALSE(ui().modalOpen());
    EXPECT_EQ(shownText("Choose"), nullptr);
}

// Takes three alerts off the stack one at a time. The third has no listener, so heard stays empty
// after the first tap and gains one entry with each later close.
TEST_F(AlertsTest, StackNewestOnTopEachClosedByItsOwnButton) {
    ui().showAlert("One", "first", {"OK"}, record("one"));
    ui().showAlert("Two", "second", {"OK"}, record("two"));
    ui().showAlert("Three", "third", {"OK"});
    auto open = ui().openAlerts();
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].title, "One");
    EXPECT_EQ(open[2].title, "Three");
    ASSERT_TRUE(tapText("OK"));  // the topmost OK belongs to the newest
    ASSERT_EQ(ui().openAlerts().size(), 2u);
    EXPECT_EQ(ui().openAlerts().back().title, "Two");
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(tapText("OK"));
    EXPECT_EQ(heard, std::vector<std::string>{"two1"});
    EXPECT_TRUE(ui().pressAlertButton(1));
    EXPECT_EQ(heard, (std::vector<std::string>{"two1", "one1"}));
    // With no alert left, a press is refused and reports false; a loop can use that to close
    // everything.
    EXPECT_FALSE(ui().pressAlertButton(1));
    EXPECT_FALSE(ui().modalOpen());
}

// With two buttons, just 1 and 2 are accepted. The refused 3 and 0 must neither close the alert
// nor call a listener, so the first entry in heard is "new2".
TEST_F(AlertsTest, PressAlertButtonActsOnTheNewestWithinItsButtons) {
    ui().showAlert("Old", "m", {"A", "B"}, record("old"));
    ui().showAlert("New", "m", {"A", "B"}, record("new"));
    EXPECT_FALSE(ui().pressAlertButton(3));
    EXPECT_FALSE(ui().pressAlertButton(0));
    EXPECT_TRUE(ui().pressAlertButton(2));
    EXPECT_EQ(heard, std::vector<std::string>{"new2"});
    EXPECT_EQ(ui().openAlerts().size(), 1u);
}

// The listener opens an alert while the first one's tap is still being handled. The new alert must
// survive that close, and the old one must be gone, leaving exactly one.
TEST_F(AlertsTest, ListenerMayOpenTheNextAlert) {
    ui().showAlert("KVG Request", "sent", {"OK"},
                   [this](int) { ui().showAlert("KVG Response", "done", {"OK"}); });
    ASSERT_TRUE(tapText("OK"));
    ASSERT_EQ(ui().openAlerts().size(), 1u);
    EXPECT_EQ(ui().openAlerts()[0].title, "KVG Response");
    ASSERT_NE(shownText("KVG Response"), nullptr);
}

TEST_F(AlertsTest, TheLoopGoesOnWhileAnAlertIsOpen) {
    ui().showAlert("Settings Change", "Audio was turned off", {"OK"});
    int fired = 0;
    headless().timers().after(100, [&] { ++fired; });
    auto box = display().newRect(scene(), 10, 10);
    headless().tweens().to(box, {.x = 200}, 200);
    // 250 ms passes both the timer at 100 and the end of the tween at 200, so the timer has fired
    // once and the box has arrived at 200.
    headless().advance(250);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(box->x, 200);
    EXPECT_EQ(ui().openAlerts().size(), 1u);
}

TEST_F(AlertsTest, NothingBelowHearsATouch) {
    auto counter = touchCounter();
    auto w = ui().newWindow("Under", 10, 10, 300, 460);
    int closes = 0;
    w->onClose = [&] { ++closes; };
    ui().showAlert("Title", "message", {"OK"});
    auto button = findNamed(*w->view(), "closeButton");
    // The point is worked out once and used again after the alert closes: the same tap does
    // nothing at first and then closes the window, which shows that the alert was what blocked it.
    auto p = button->localToContent({14, 14});
    headless().tap(p.x, p.y);
    // x = 3 lies left of the window, which starts at 10, so without the alert this tap would reach
    // the touch counter instead.
    headless().tap(3, 470);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(*counter.touches, 0);
    ui().pressAlertButton(1);
    headless().tap(p.x, p.y);
    EXPECT_EQ(closes, 1);
}

TEST_F(AlertsTest, LongMessagesStayOnTheVisibleArea) {
    std::string longText;
    // 60 copies of a 62-character sentence make 3720 characters, far more than a 320 x 480 screen
    // can show at once.
    for (int i = 0; i < 60; ++i) longText += "Points have been succesfully transfered to the KVG character. ";
    for (const std::string& message : {std::string("Short."), longText}) {
        ui().showAlert("KVG Response", message, {"OK"});
        auto box = findNamed(display().alertLayer(), "alertBox");
        ASSERT_NE(box, nullptr);
        auto top = box->localToContent({0, 0});
        EXPECT_GE(top.x, 0) << message.size();
        EXPECT_GE(top.y, 0) << message.size();
        EXPECT_LE(top.x + box->width(), 320) << message.size();
        EXPECT_LE(top.y + box->height(), 480) << message.size();
        auto text = std::dynamic_pointer_cast<engine::Text>(
            findNamed(*std::static_pointer_cast<engine::Group>(box), "message"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isShown());
        EXPECT_LE(text->width(), box->width());
        // Compares the first 20 characters only, so the end of a long message may be cut. substr
        // stops at the end of "Short.", which is thus compared whole.
        EXPECT_EQ(text->text().substr(0, 20), message.substr(0, 20));
        EXPECT_NE(shownText("OK"), nullptr);
        // Closes this alert so that the next pass finds its own "alertBox" and not the one before.
        ui().pressAlertButton(1);
    }
}

// An empty button list still yields an "OK"; without it the player could not close the alert.
TEST_F(AlertsTest, AlertWithoutButtonsStillGetsOneToCloseIt) {
    ui().showAlert("Note", "No buttons were given.", {});
    ASSERT_EQ(ui().openAlerts().size(), 1u);
    EXPECT_TRUE(tapText("OK"));
    EXPECT_TRUE(ui().openAlerts().empty());
}

// Offline, every save reports the lost connection: copies of one alert must not pile up, while an
// alert that allows copies (one that waits for an answer), or says something else, still opens.
TEST_F(AlertsTest, AnIdenticalAlertShownOneOpenIsNotStackedAgain) {
    const std::string title = "Offline Farming", message = "no connection";
    for (int i = 0; i < 50; ++i) ui().showAlert(title, message, {"OK"});
    ui().showAlert(title, message, {});  // no buttons means the same one "OK"
    EXPECT_EQ(ui().openAlerts().size(), 1u);

    struct Case {
        const char* what;
        std::string title, message;
        std::vector<std::string> buttons;
        bool withListener;
        toolkit::AlertCopies copies = toolkit::AlertCopies::OneOpen;
    };
    // The first three differ from the open alert in one part each: message, title or buttons. The
    // last two match it in all three and open just because they pass AlertCopies::Allowed.
    const Case opened[] = {
        {"another message", title, "something else", {"OK"}, false},
        {"another title", "Other", message, {"OK"}, false},
        {"other buttons", title, message, {"Okay"}, false},
        {"one that waits for an answer", title, message, {"OK"}, true, toolkit::AlertCopies::Allowed},
        {"one that allows copies", title, message, {"OK"}, false, toolkit::AlertCopies::Allowed},
    };
    std::size_t expected = 1;
    for (const Case& c : opened) {
        SCOPED_TRACE(c.what);
        ui().showAlert(c.title, c.message, c.buttons, c.withListener ? record("l") : nullptr, c.copies);
        // Nothing is closed between cases, so the count climbs from 1 to 6, one for each case.
        EXPECT_EQ(ui().openAlerts().size(), ++expected);
    }

    // Once every copy is closed, the next report opens again.
    while (ui().pressAlertButton(1)) {
    }
    ui().showAlert(title, message, {"OK"});
    EXPECT_EQ(ui().openAlerts().size(), 1u);
}

}  // namespace
}  // namespace widgets_test
