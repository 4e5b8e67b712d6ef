/*
 * Pins down how a subject and the handles it gives out behave together: a listener is registered
 * for as long as its handle holds it, and goes when that handle is reset, destroyed or assigned
 * over. Each test subscribes listeners that write to a log, notifies, and compares the whole log,
 * so both who is told and in what order matter. The later tests change things from inside a
 * running notification: they drop or add listeners, notify again, or destroy the subject itself.
 */
#include "engine/observer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A subject of named events and the calls its listeners saw, as "listener:event".
struct ObserverTest : testing::Test {
    Subject<std::string> subject;
    std::vector<std::string> heard;

    // The caller has to keep the returned handle, since dropping it removes the listener before it
    // hears anything. who is captured by value because the parameter is gone by the time a
    // notification comes.
    Subscription listen(const std::string& who) {
        return subject.subscribe([this, who](const std::string& e) { heard.push_back(who + ":" + e); });
    }
};

TEST_F(ObserverTest, EveryListenerHearsEachNotificationInSubscriptionOrder) {
    auto a = listen("a");
    auto b = listen("b");
    auto c = listen("c");
    subject.notify("x");
    subject.notify("y");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:x", "b:x", "c:x", "a:y", "b:y", "c:y"}));
    EXPECT_EQ(subject.listenerCount(), 3u);
}

TEST_F(ObserverTest, AListenerGoesWithItsHandle) {
    auto a = listen("a");
    // The optional lets the test end the life of the handle itself, while c below is reset and
    // lives on as an empty handle. Both ways must remove the listener.
    std::optional<Subscription> b = listen("b");
    auto c = listen("c");
    b.reset();  // its owner went
    subject.notify("x");
    c.reset();
    subject.notify("y");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:x", "c:x", "a:y"}));
    EXPECT_FALSE(c.active());
    EXPECT_TRUE(a.active());
    EXPECT_EQ(subject.listenerCount(), 1u);
}

TEST_F(ObserverTest, AMovedHandleKeepsItsListenerAndAReplacedOneDropsIt) {
    auto a = listen("a");
    Subscription moved = std::move(a);
    EXPECT_FALSE(a.active());  // NOLINT(bugprone-use-after-move): a moved-from handle holds nothing
    subject.notify("x");
    // The right side runs first, so "a" and "b" are both registered for a moment; the count of 1
    // below shows that the assignment then removed "a".
    moved = listen("b");  // assigning over it removes "a"
    subject.notify("y");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:x", "b:y"}));
    EXPECT_EQ(subject.listenerCount(), 1u);
}

// What a listener does while it is being told, and who hears the notification then and the next.
TEST_F(ObserverTest, ListenersMayChangeTheSubscriptionsWhileNotified) {
    struct Case {
        const char* what;
        int acting;  // the listener (0, 1 or 2) that acts when it hears "x"
        // UnsubscribeNext reaches for the handle at acting + 1, so a case using it must have 0 or
        // 1 acting.
        enum { UnsubscribeSelf, UnsubscribeNext, UnsubscribeFirst, SubscribeNew, ResetAll } action;
        std::vector<std::string> expected;
    };
    // A removal counts at once for a listener not yet reached, while an addition waits for the
    // next notification. In the second case 0 hears "x" and resets handle 1, so the same "x" goes
    // straight on to 2, and "y" reaches 0 and 2.
    const Case cases[] = {
        {"the middle one leaves", 1, Case::UnsubscribeSelf, {"0:x", "1:x", "2:x", "0:y", "2:y"}},
        {"the first removes the one after it", 0, Case::UnsubscribeNext, {"0:x", "2:x", "0:y", "2:y"}},
        {"the last removes the first", 2, Case::UnsubscribeFirst, {"0:x", "1:x", "2:x", "1:y", "2:y"}},
        {"one joins: heard from the next",
         1,
         Case::SubscribeNew,
         {"0:x", "1:x", "2:x", "0:y", "1:y", "2:y", "new:y"}},
        {"the first removes everyone", 0, Case::ResetAll, {"0:x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Subject<std::string> s;
        std::vector<std::string> seen;
        // Sized before subscribing, because the listeners index into it by reference; each slot is
        // an empty handle until its subscription is assigned.
        std::vector<Subscription> handles(3);
        Subscription joined;
        for (int i = 0; i < 3; ++i) {
            handles[i] = s.subscribe([&, i](const std::string& e) {
                seen.push_back(std::to_string(i) + ":" + e);
                // Acting on "x" alone leaves "y" to show the settled result. Otherwise
                // SubscribeNew would subscribe again on "y" and replace the handle in joined.
                if (e != "x" || i != c.acting) return;
                switch (c.action) {
                    case Case::UnsubscribeSelf:
                        handles[i].reset();
                        break;
                    case Case::UnsubscribeNext:
                        handles[i + 1].reset();
                        break;
                    case Case::UnsubscribeFirst:
                        handles[0].reset();
                        break;
                    case Case::SubscribeNew:
                        // The handle goes to a variable outside the listener, since a local one
                        // would remove the new listener as soon as this call returned.
                        joined = s.subscribe([&](const std::string& e2) { seen.push_back("new:" + e2); });
                        break;
                    case Case::ResetAll:
                        for (auto& h : handles) h.reset();
                        break;
                }
            });
        }
        s.notify("x");
        s.notify("y");
        EXPECT_EQ(seen, c.expected);
    }
}

// A listener that destroys its own subscription runs to its end with everything it captured.
TEST_F(ObserverTest, AListenerThatUnsubscribesItselfFinishesItsCall) {
    auto text = std::make_shared<std::string>("still here");
    // Declared ahead of the subscription so that the listener can capture it by reference; it is
    // filled only when subscribe returns, before the first notification.
    Subscription self;
    self = subject.subscribe([this, &self, text](const std::string&) {
        self.reset();
        heard.push_back(*text);  // the listener's captures live until it returns
    });
    subject.notify("x");
    subject.notify("y");
    EXPECT_EQ(heard, std::vector<std::string>{"still here"});
}

TEST_F(ObserverTest, ANestedNotificationReachesEveryoneAndRemovalsWaitForTheOuterOne) {
    std::vector<Subscription> handles;
    // On "outer" this listener removes 1 and notifies again before 2 has been told. The inner
    // round starts over at 0, where the check on "outer" stops the recursion, skips 1 and reaches
    // 2; only then does the outer round go on to 2. So 2 hears "inner" before "outer".
    handles.push_back(subject.subscribe([&](const std::string& e) {
        heard.push_back("0:" + e);
        if (e == "outer") {
            handles[1].reset();
            subject.notify("inner");
        }
    }));
    handles.push_back(listen("1"));
    handles.push_back(listen("2"));
    subject.notify("outer");
    EXPECT_EQ(heard, (std::vector<std::string>{"0:outer", "0:inner", "2:inner", "2:outer"}));
    EXPECT_EQ(subject.listenerCount(), 2u);
}

TEST(Observer, TheSubjectMayDieWhileNotifyingAndItsHandlesAfterIt) {
    auto subject = std::make_unique<Subject<>>();
    std::vector<std::string> heard;
    auto first = subject->subscribe([&] {
        heard.emplace_back("first");
        subject.reset();  // the owner of the subject goes in the middle of telling
    });
    auto second = subject->subscribe([&] { heard.emplace_back("second"); });
    subject->notify();
    // The rest of the round is dropped with the subject, so second is never told. Both handles
    // then report inactive although neither has been reset.
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_FALSE(first.active());
    EXPECT_FALSE(second.active());
    second.reset();  // after the subject: nothing to remove, nothing touched
}

TEST(Observer, AHandleOfNothingIsInactiveAndResetsSafely) {
    Subscription none;
    EXPECT_FALSE(none.active());
    none.reset();
    Subject<int> subject;
    int sum = 0;
    {
        // Removed by its destructor at the end of the block, so the 40 sent later is not added and
        // the sum stays 2 instead of 42.
        const auto h = subject.subscribe([&](int v) { sum += v; });
        subject.notify(2);
    }
    subject.notify(40);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(subject.listenerCount(), 0u);
}

}  // namespace
}  // namespace engine
