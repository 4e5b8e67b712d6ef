// Every button, close button, field and row answers a fingertip: on each screen shape, a tap that
// lands anywhere within 44 screen points (CSS pixels) of a target's centre, on either axis, does
// what a tap on its middle does, however small the target is drawn. One table of targets, run over
// the table of shapes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/game.h"
#include "model/game_data.h"
#include "scenes/mainGame/scene_state.h"
#include "scenes/mainGame/shop.h"
#include "scenes/mainGame/shop_rows.h"
#include "screen_shapes.h"
#include "services/ad_card.h"
#include "services/invites.h"
#include "services/partner.h"
#include "support/game_fixture.h"
#include "toolkit/ui.h"

namespace {

using scenes_test::Shape;
using scenes_test::shapes;
using testing_support::findNamed;
using testing_support::GameFixture;

// Each screen shape starts its own game and runs one table of tap targets through the same loop.
// For every target the loop opens its holder, waits for it to settle, measures what is drawn, taps
// the middle or a point near a fingertip's edge, asks whether the target did its work, and
// restores the game. The table's functions are not members of the fixture, so they reach the game
// through the public accessors here. Each step relies on the one before having left no window,
// dialog or alert open.
class TouchAreas : public GameFixture, public ::testing::WithParamInterface<Shape> {
  public:  // what the table's cases reach
    core::Game& theGame() { return *game; }
    scenes::MainGame& gameScene() { return scene(); }
    engine::TestPlatform& headless() { return *platform; }
    scenes::MainGameState& state() { return sceneState(); }
    const engine::ScreenMetrics& metrics() { return platform->display().metrics(); }
    engine::Group& modals() { return platform->display().modalLayer(); }
    engine::Group& alerts() { return platform->display().alertLayer(); }
    void band(int icon) { openBand(icon); }
    void press(const std::string& text) { tapText(text); }
    void dismissAlerts() { closeAlerts(); }

  protected:
    void SetUp() override {
        startGameAt(GetParam().width, GetParam().height, "Desktop", GetParam().density);
        advance(1500);
        // An alert left from start-up would remain in the list of open alerts, and the OK case,
        // which expects that list to be empty after its tap, would fail.
        closeAlerts();
    }
};

// The drawn bounds of what is shown under `o`, in content points.
struct Box {
    // The limits start inside out so that the first point added replaces all four. If nothing
    // visible is found, left stays greater than right.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};
// A hidden object leaves out everything beneath it. A group adds only its children's bounds, never
// a size of its own, so empty space it claims does not shift the measured centre.
void addBounds(const engine::DisplayObject& o, Box& b) {
    if (!o.visible) return;
    if (auto* group = dynamic_cast<const engine::Group*>(&o)) {
        for (const auto& child : group->children()) addBounds(*child, b);
        return;
    }
    // All four corners are converted, because under a rotation or a negative scale any of them can
    // become the leftmost or the topmost.
    for (double fx : {0.0, 1.0})
        for (double fy : {0.0, 1.0}) {
            const auto p = o.localToContent({fx * o.width(), fy * o.height()});
            b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
            b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
        }
}

// The loop calls open, then answered if a tap was made, then close. Because close also runs after
// a missed or skipped tap, it must cope with the target both used and unused.
struct Target {
    const char* name;
    // Opens what holds the target and returns its drawing (null: the case does not apply).
    std::function<std::shared_ptr<engine::DisplayObject>(TouchAreas&)> open;
    std::function<bool(TouchAreas&)> answered;  // the tap did the target's work
    std::function<void(TouchAreas&)> close;     // puts the game back as it was
};

// Opens a fresh dialog and returns the named button's drawing. The callback writes the button's
// number, counted from 1, through the pointer: Yes gives 1 and No gives 2. The pointed-to value
// must outlive the dialog.
std::shared_ptr<engine::DisplayObject> dialogButton(TouchAreas& t, const char* label, int* pressed) {
    scenes::showConfirmDialog(t.theGame(), "Purchase Item?", "Are you sure you would like to buy this item?",
                              {{"Yes", scenes::themeIconYes}, {"No", scenes::themeIconNo}},
                              [pressed](int button) { *pressed = button; });
    return findNamed(t.headless().display().modalLayer(), std::string("button:") + label);
}

TEST_P(TouchAreas, EveryTargetAnswersAFingertipAroundIt) {
    // Zero means that no button has been pressed. Each close puts it back to zero, or the next tap
    // would look answered before it was made.
    auto pressed = std::make_shared<int>(0);
    // Shared by the three functions of the advert case, which capture it by reference, so it must
    // be declared before the table and live as long.
    std::shared_ptr<services::AdCard> card;
    const Target targets[] = {
        {"the info window's close button",
         [](TouchAreas& t) {
             scenes::openInfoWindow(t.gameScene(), 1);
             return findNamed(*t.state().infoWindow->view(), "closeButton");
         },
         [](TouchAreas& t) { return !t.state().infoWindow->isOpen(); },
         [](TouchAreas& t) { t.state().infoWindow->close(); }},
        {"the purchase dialog's Yes",
         [pressed](TouchAreas& t) { return dialogButton(t, "Yes", pressed.get()); },
         [pressed](TouchAreas&) { return *pressed == 1; },
         [pressed](TouchAreas& t) {
             // If the tap missed, the dialog is still up. It is closed through the other button,
             // and the number that writes is cleared on the next line.
             if (*pressed == 0) t.press("No");
             *pressed = 0;
         }},
        {"the purchase dialog's No",
         [pressed](TouchAreas& t) { return dialogButton(t, "No", pressed.get()); },
         [pressed](TouchAreas&) { return *pressed == 2; },
         [pressed](TouchAreas& t) {
             if (*pressed == 0) t.press("Yes");
             *pressed = 0;
         }},
        {"an alert's OK",
         [](TouchAreas& t) {
             t.headless().ui().showAlert("Offline Farming",
                                         "Offline farming requires an active internet connection", {"OK"});
             return findNamed(t.alerts(), "button:OK");
         },
         [](TouchAreas& t) { return t.headless().ui().openAlerts().empty(); },
         [](TouchAreas& t) { t.dismissAlerts(); }},
        {"a shop row",
         [](TouchAreas& t) -> std::shared_ptr<engine::DisplayObject> {
             t.band(2);
             return t.state().myList->rows().front().content;
         },
         [](TouchAreas& t) { return findNamed(t.modals(), "dialog:Not Enough Points") != nullptr; },
         [](TouchAreas& t) {
             t.press("Okay");
             t.band(1);
         }},
        {"a row's info icon",
         [](TouchAreas& t) {
             t.band(2);
             return t.state().myList->rightIcon(1);
         },
         [](TouchAreas& t) { return t.state().infoWindow && t.state().infoWindow->isOpen(); },
         [](TouchAreas& t) {
             // The pointer is null until an info window has first been opened, which is the case
             // if the very first tap misses the icon.
             if (t.state().infoWindow) t.state().infoWindow->close();
             t.press("Okay");  // a row tap instead: its dialog
             t.band(1);
         }},
        {"the username window's close button",
         [](TouchAreas& t) {
             services::openUsernameWindow(t.theGame());
             return findNamed(*t.theGame().partner->usernameWindow->view(), "closeButton");
         },
         [](TouchAreas& t) { return !t.theGame().partner->usernameWindow; },
         [](TouchAreas& t) {
             if (t.theGame().partner->usernameWindow) t.theGame().partner->usernameWindow->close();
             t.theGame().partner->usernameWindow.reset();
         }},
        {"the username field",
         [](TouchAreas& t) {
             services::openUsernameWindow(t.theGame());
             return findNamed(*t.theGame().partner->inputName->view(), "skin:textInput");
         },
         [](TouchAreas& t) { return t.theGame().partner->inputName->editing(); },
         [](TouchAreas& t) {
             t.theGame().partner->usernameWindow->close();
             t.theGame().partner->usernameWindow.reset();
             t.theGame().partner->inputName.reset();
         }},
        {"the advert's Skip",
         [&card](TouchAreas& t) {
             card = services::AdCard::play(t.headless(), [](bool) {});
             return findNamed(t.alerts(), "button:Skip");
         },
         [&card](TouchAreas&) { return !card->open(); },
         [&card](TouchAreas&) {
             // Skips only a card that the tap left open, then drops the reference so that the next
             // round starts a new one.
             if (card->open()) card->skip();
             card.reset();
         }},
        {"a friend's row in the invite window",
         [](TouchAreas& t) -> std::shared_ptr<engine::DisplayObject> {
             services::onFacebookRow(t.theGame());  // the login answers from the loop, then the window opens
             // The login is answered from the loop, so the window does not exist until some time
             // has run.
             t.headless().advance(50);
             auto window = findNamed(t.modals(), "InviteWindow");
             auto on = window ? findNamed(*std::static_pointer_cast<engine::Group>(window), "skin:checkOn")
                              : nullptr;
             // The check mark is looked up only to find its row, the parent, which is the area to
             // be tapped. The mark is found even while hidden; whether the friend is chosen is
             // read from its visibility.
             return on ? std::shared_ptr<engine::DisplayObject>(on->parent()->shared_from_this()) : nullptr;
         },
         [](TouchAreas& t) {
             auto on = findNamed(t.modals(), "skin:checkOn");
             return on && on->visible;
         },
         [](TouchAreas& t) { t.press("Cancel"); }},
    };
    const auto& m = metrics();
    // In content points, like the coordinates it is added to. A finger size of 100, for example,
    // gives a reach of 49 instead of 50, so rounding on the border does not decide the result.
    const double reach = m.fingerSize() / 2 * 0.98;  // just inside a fingertip's square
    for (const Target& target : targets) {
        // The middle, then one point on each side along each axis. Diagonal points are not tried.
        const struct {
            double dx, dy;
        } offsets[] = {{0, 0}, {-reach, 0}, {reach, 0}, {0, -reach}, {0, reach}};
        for (const auto& o : offsets) {
            SCOPED_TRACE(std::string(target.name) + " at " + std::to_string(o.dx) + ", " +
                         std::to_string(o.dy));
            // Opened anew for every offset, since an answered tap usually closes or changes what
            // it hit.
            const auto drawing = target.open(*this);
            // A failure here leaves the test body at once, so the remaining targets are not tried
            // on this shape.
            ASSERT_TRUE(drawing) << "nothing to tap";
            advance(600);  // at rest: entrances and slides done
            Box b;
            addBounds(*drawing, b);
            const double x = (b.left + b.right) / 2 + o.dx, y = (b.top + b.bottom) / 2 + o.dy;
            // Near an edge the shifted point can lie beyond the visible area, where no finger can
            // reach. The tap is then left out, but the target is still closed. The visible area
            // begins at originX and originY, which need not be zero.
            const bool onScreen = x >= m.originX && x <= m.originX + m.visibleWidth && y >= m.originY &&
                                  y <= m.originY + m.visibleHeight;
            if (onScreen) {
                platform->tap(x, y);
                advance(50);
                EXPECT_TRUE(target.answered(*this)) << "drawn " << m.screenPoints(b.right - b.left) << " x "
                                                    << m.screenPoints(b.bottom - b.top) << " screen points";
            }
            target.close(*this);
            // Lets closing movements finish, so that nothing on its way out takes the next tap or
            // is found by name.
            advance(400);
        }
    }
}

// One run of the test for each shape, named after it. GoogleTest needs these names to be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Phones, TouchAreas, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
