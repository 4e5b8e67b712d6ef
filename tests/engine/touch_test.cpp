/*
 * Checks how Display hands touches to listeners and runs its frame listeners. A touch goes from
 * the topmost object under it downwards until a listener handles it, unless its finger has a
 * focus, which then hears it wherever it is. The fixture's rects write what they hear to a shared
 * log, and the tests compare that log with the expected order. Several tests remove objects or
 * listeners during a call, which the dispatch has to survive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_platform.h"

namespace engine {
namespace {

// Rects that log each touch they hear as "name:phase" and answer with a fixed handled flag.
class TouchTest : public testing::Test {
  protected:
    TestPlatform hp;
    // Refers into hp, so it must be declared after it.
    Display& d = hp.display();
    std::vector<std::string> log;

    // x and y give the centre: at 100, 100 with size 50 x 50 the box runs from 75 to 125 both
    // ways. The listener copies name, since the caller's string may be a temporary.
    std::shared_ptr<Rect> listening(Group& parent, const std::string& name, double x, double y, double w,
                                    double h, bool handles) {
        auto r = d.newRect(parent, w, h);
        r->x = x, r->y = y, r->name = name;
        r->setTouchListener([this, name, handles](const TouchEvent& e) {
            // Indexed by the phase's numeric value, so the names must keep the order of
            // TouchPhase.
            static const char* phases[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(name + ":" + phases[static_cast<int>(e.phase)]);
            return handles;
        });
        return r;
    }
};

TEST_F(TouchTest, TopDownUntilHandled) {
    listening(d.sceneLayer(), "bottom", 100, 100, 50, 50, true);
    listening(d.sceneLayer(), "middle", 100, 100, 50, 50, false);
    listening(d.sceneLayer(), "top", 100, 100, 50, 50, false);
    listening(d.sceneLayer(), "elsewhere", 200, 200, 10, 10, true);
    d.newRect(d.sceneLayer(), 50, 50)->x = 100;  // no listener: not asked, does not block
    // No focus is set, so the end of the tap is hit tested afresh and walks the same three rects
    // again.
    hp.tap(110, 110);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "middle:began", "bottom:began", "top:ended",
                                             "middle:ended", "bottom:ended"}));
}

TEST_F(TouchTest, HandledTouchReachesNothingBelowAndLayersStack) {
    listening(d.sceneLayer(), "scene", 100, 100, 50, 50, true);
    listening(d.modalLayer(), "modal", 100, 100, 50, 50, true);
    hp.tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"modal:began", "modal:ended"}));
}

TEST_F(TouchTest, GroupHearsAfterItsChildrenWhereAChildIs) {
    auto g = d.newGroup(d.sceneLayer());
    g->x = 50;
    g->setTouchListener([this](const TouchEvent&) {
        log.push_back("group");
        return false;
    });
    listening(*g, "child", 0, 0, 20, 20, false);  // content -10..10 shifted by 50: 40..60
    // The helper first adds the rect on top; inserting it at 0 then moves it beneath the group.
    d.sceneLayer().insert(0, listening(d.sceneLayer(), "below", 50, 0, 100, 100, false));
    hp.touch(TouchPhase::Began, 55, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "group", "below:began"}));
    log.clear();
    hp.touch(TouchPhase::Began, 90, 5);  // inside "below" only: the group's box is its child's
    EXPECT_EQ(log, (std::vector<std::string>{"below:began"}));
}

TEST_F(TouchTest, HiddenObjectsAndHiddenGroupsAreSkipped) {
    auto g = d.newGroup(d.sceneLayer());
    // Visible itself, but hidden through its group. Zero alpha, by contrast, does not keep an
    // object from being touched.
    listening(*g, "inHidden", 100, 100, 50, 50, true);
    g->visible = false;
    auto h = listening(d.sceneLayer(), "hidden", 100, 100, 50, 50, true);
    h->visible = false;
    auto faded = listening(d.sceneLayer(), "faded", 100, 100, 50, 50, false);
    faded->alpha = 0;
    hp.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"faded:began"}));
}

TEST_F(TouchTest, FocusTakesTheRestOfTheTouchWherever) {
    auto low = listening(d.sceneLayer(), "low", 100, 100, 50, 50, false);
    auto owner = d.newRect(d.sceneLayer(), 50, 50);
    owner->x = owner->y = 100;
    owner->setTouchListener([&](const TouchEvent& e) {
        log.push_back("owner@" + std::to_string(static_cast<int>(e.x)) + "," +
                      std::to_string(static_cast<int>(e.xStart)));
        // Focus set during the began phase does not stop that touch from going on to "low"; it
        // governs the phases after it.
        if (e.phase == TouchPhase::Began) d.setFocus(owner, e.id);
        return false;  // even unhandled, the focus keeps the touch
    });
    // Two steps of 100 each, then the end at 300, while xStart stays at 100 throughout.
    hp.drag(100, 100, 300, 100, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"owner@100,100", "low:began", "owner@200,100", "owner@300,100",
                                             "owner@300,100"}));
    EXPECT_EQ(d.focus(1), nullptr);  // the ended touch let go of it
    log.clear();
    hp.touch(TouchPhase::Moved, 100, 100);  // a move without focus is hit tested
    EXPECT_EQ(log, (std::vector<std::string>{"owner@100,100", "low:moved"}));
}

TEST_F(TouchTest, FocusOnARemovedObjectFallsBackToHitTesting) {
    auto owner = listening(d.sceneLayer(), "owner", 100, 100, 50, 50, true);
    listening(d.sceneLayer(), "far", 300, 300, 50, 50, true);
    hp.touch(TouchPhase::Began, 100, 100);
    d.setFocus(owner, 1);
    owner->removeSelf();
    // The focus is gone with the object, so the touch reaches "far", whose box covers 275 to 325.
    hp.touch(TouchPhase::Ended, 300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"owner:began", "far:ended"}));
}

TEST_F(TouchTest, FingersKeepTheirOwnFocus) {
    auto a = listening(d.sceneLayer(), "a", 50, 50, 40, 40, true);
    auto b = listening(d.sceneLayer(), "b", 250, 50, 40, 40, true);
    hp.touch(TouchPhase::Began, 50, 50, 1);
    d.setFocus(a, 1);
    hp.touch(TouchPhase::Began, 250, 50, 2);
    d.setFocus(b, 2);
    // This point lies in neither box, so only each finger's focus can deliver the moves.
    hp.touch(TouchPhase::Moved, 160, 240, 2);
    hp.touch(TouchPhase::Moved, 160, 240, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "b:moved", "a:moved"}));
}

TEST_F(TouchTest, ListenerMayRemoveItselfAndOthers) {
    std::shared_ptr<Rect> below = listening(d.sceneLayer(), "below", 100, 100, 50, 50, true);
    auto top = d.newRect(d.sceneLayer(), 50, 50);
    top->x = top->y = 100;
    // A shared pointer captured by the listener would make the rect own itself, and weakTop would
    // never expire.
    std::weak_ptr<Rect> weakTop = top;
    top->setTouchListener([&, weakTop](const TouchEvent&) {
        log.push_back("top");
        // self lets go at the end of this statement, yet the captures are used on the next line,
        // so the dispatch must keep the listener alive until it returns.
        if (auto self = weakTop.lock()) self->removeSelf();
        below->removeSelf();
        return false;
    });
    top.reset();  // only the display holds it now
    hp.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"top"}));  // the removed one below is not asked
    EXPECT_TRUE(d.sceneLayer().children().empty());
    EXPECT_TRUE(weakTop.expired());
}

TEST_F(TouchTest, StageListenerHearsWhatNothingElseHandled) {
    d.stage().setTouchListener([this](const TouchEvent&) {
        log.push_back("stage");
        return true;
    });
    listening(d.sceneLayer(), "star", 160, 240, 50, 50, true);
    hp.touch(TouchPhase::Began, 10, 10);
    // The star handles this one, so the stage hears only the first touch.
    hp.touch(TouchPhase::Began, 160, 240);
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "star:began"}));
}

TEST_F(TouchTest, RotatedTargetIsHitInItsTurnedBox) {
    auto bar = listening(d.sceneLayer(), "bar", 160, 240, 200, 10, true);
    // The box becomes 10 wide and 200 high, x 155 to 165 and y 140 to 340. The first touch would
    // hit only the unturned bar, the second hits only the turned one.
    bar->rotation = 90;
    hp.touch(TouchPhase::Began, 240, 240);
    hp.touch(TouchPhase::Began, 160, 320);
    EXPECT_EQ(log, (std::vector<std::string>{"bar:began"}));
}

TEST(FrameListeners, AddAndRemoveWhileRunning) {
    TestPlatform hp;
    Display& d = hp.display();
    std::vector<std::string> log;
    FrameListenerId second = 0, third = 0;
    // The lambda refers to first before it has a value, which works because it runs only later, in
    // runFrameListeners.
    FrameListenerId first = d.addFrameListener([&] {
        log.push_back("first");
        d.removeFrameListener(first);  // removes itself while running
        third = d.addFrameListener([&] { log.push_back("third"); });
    });
    second = d.addFrameListener([&] { log.push_back("second"); });
    d.runFrameListeners();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));  // the new one starts next frame
    log.clear();
    d.runFrameListeners();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third"}));
    d.addFrameListener([&] { d.removeFrameListener(second); });
    log.clear();
    d.runFrameListeners();  // "second" runs before the one that removes it
    d.runFrameListeners();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third", "third"}));
    // "third" and the remover are left. The remover ran twice, and its second call, with an id
    // already gone, changed nothing.
    EXPECT_EQ(d.frameListenerCount(), 2u);
}

}  // namespace
}  // namespace engine
