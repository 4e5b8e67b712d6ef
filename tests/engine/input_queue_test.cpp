// The input queue every backend feeds: what dispatching it does with touches and life-cycle events,
// and the recording of a session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/session_recorder.h"
#include "support/test_platform.h"

namespace engine {
namespace {

class InputQueueTest : public testing::Test {
  protected:
    void SetUp() override {
        auto catcher = hp.display().newRect(hp.display().sceneLayer(), 320, 480);
        catcher->x = 160, catcher->y = 240;
        catcher->setTouchListener([this](const TouchEvent& e) {
            touches.push_back(e);
            return true;
        });
        hearing = hp.systemEvents.subscribe([this](SystemEvent e) { seen.push_back(e); });
    }
    TestPlatform hp;
    Subscription hearing;
    std::vector<TouchEvent> touches;
    std::vector<SystemEvent> seen;
};

TEST_F(InputQueueTest, TouchesCarryWhereTheyBeganUntilTheyEnd) {
    hp.touch(TouchPhase::Began, 10, 20, 1);
    hp.touch(TouchPhase::Began, 100, 200, 2);  // a second finger meanwhile
    hp.touch(TouchPhase::Moved, 30, 40, 1);
    hp.touch(TouchPhase::Ended, 50, 60, 1);
    hp.touch(TouchPhase::Moved, 70, 80, 1);  // its beginning not seen: it began where it is
    hp.touch(TouchPhase::Cancelled, 110, 210, 2);
    struct Expected {
        TouchPhase phase;
        double x, xStart, yStart;
        int id;
    };
    const Expected expected[] = {
        {TouchPhase::Began, 10, 10, 20, 1}, {TouchPhase::Began, 100, 100, 200, 2},
        {TouchPhase::Moved, 30, 10, 20, 1}, {TouchPhase::Ended, 50, 10, 20, 1},
        {TouchPhase::Moved, 70, 70, 80, 1}, {TouchPhase::Cancelled, 110, 100, 200, 2},
    };
    ASSERT_EQ(touches.size(), std::size(expected));
    for (std::size_t i = 0; i < touches.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(touches[i].phase, expected[i].phase);
        EXPECT_DOUBLE_EQ(touches[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(touches[i].xStart, expected[i].xStart);
        EXPECT_DOUBLE_EQ(touches[i].yStart, expected[i].yStart);
        EXPECT_EQ(touches[i].id, expected[i].id);
    }
}

// However often a backend says it (a window minimised and hidden, a page hidden twice), the game
// hears one suspension, one resumption after it and one exit; no touch reaches it while suspended.
TEST_F(InputQueueTest, LifeCycleEventsReachTheGameOnceAndInOrder) {
    const InputKind said[] = {InputKind::Resume, InputKind::Suspend, InputKind::Suspend, InputKind::Resume,
                              InputKind::Resume, InputKind::Suspend, InputKind::Exit,    InputKind::Exit};
    for (const InputKind kind : said) {
        hp.deliver(InputEvent::of(kind));
        if (kind == InputKind::Suspend) hp.tap(160, 240);
    }
    EXPECT_EQ(seen, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume, SystemEvent::Suspend,
                                              SystemEvent::Exit}));
    EXPECT_TRUE(touches.empty());
    EXPECT_TRUE(hp.quitRequested());
}

TEST_F(InputQueueTest, TheRecorderKeepsFramesAndEventsWithTheirTimesUntilItGoes) {
    std::vector<SessionStep> steps;
    {
        SessionRecorder recorder(hp);
        hp.advance(10, 10);
        hp.tap(1, 2);
        hp.deliver(InputEvent::of(InputKind::Suspend));
        hp.advance(5, 5);
        steps = recorder.steps();
    }
    hp.advance(10, 10);  // after the recorder went: nothing recorded, nothing left pointing at it
    hp.tap(3, 4);
    const std::vector<SessionStep> expected = {
        {10, std::nullopt},
        {10, InputEvent::touch(TouchPhase::Began, 1, 2, 1)},
        {10, InputEvent::touch(TouchPhase::Ended, 1, 2, 1)},
        {10, InputEvent::of(InputKind::Suspend)},
        {15, std::nullopt},
    };
    EXPECT_EQ(steps, expected);
}

}  // namespace
}  // namespace engine
