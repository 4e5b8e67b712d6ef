/*
 * Runs Timers on a clock moved by hand, so a firing needs both an advance of the clock and a call
 * to update. The fixture can play a span as many short frames, while one large advance imitates a
 * stall. The tests fix the schedule of single and repeating timers, the fate of missed firings,
 * and what a firing may do to other timers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/timers.h"

namespace engine {
namespace {

class TimersTest : public testing::Test {
  protected:
    // Declared before timers, which is constructed from it.
    ManualClock clock;
    Timers timers{clock};
    std::vector<double> firedAt;

    void run(double ms, double frame = 1000.0 / 60) {
        const double end = clock.millis() + ms;
        while (clock.millis() + 1e-9 < end) {
            // The last frame is cut short to land on end. The 1e-9 margin above keeps a rounding
            // remainder from adding another frame.
            clock.advance(std::min(frame, end - clock.millis()));
            timers.update();
        }
    }
};

TEST_F(TimersTest, OneShotFiresOnceWhenDue) {
    int fired = 0;
    const TimerId id = timers.after(2000, [&] { ++fired; });
    clock.advance(1999);
    timers.update();
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timers.active(id));
    clock.advance(1);
    timers.update();
    timers.update();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timers.active(id));
    EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(TimersTest, RepeatingKeepsItsScheduleAtFrameRate) {
    int fired = 0;
    // Were each interval counted from the actual firing, it would grow to nine frames, 150 ms, and
    // only 66 would fit.
    timers.every(1000.0 / 7, [&] { ++fired; });
    run(10000 + 1);        // the 70th is due at 10000 ms, give or take a rounding
    EXPECT_EQ(fired, 70);  // frames of 16.7 ms do not stretch the 142.9 ms interval
}

TEST_F(TimersTest, LateFiringDropsMissedOnesAndTheNextComesAnIntervalLater) {
    timers.every(100, [&] { firedAt.push_back(clock.millis()); });
    clock.advance(100);
    timers.update();
    clock.advance(350);  // held up: firings due at 200, 300 and 400 are missed
    timers.update();
    // At 549 nothing fires, so the firing once due at 500 was given up too.
    clock.advance(99);
    timers.update();
    clock.advance(1);
    timers.update();
    EXPECT_EQ(firedAt, (std::vector<double>{100, 450, 550}));
}

TEST_F(TimersTest, SlightlyLateFiringDoesNotDrift) {
    timers.every(100, [&] { firedAt.push_back(clock.millis()); });
    clock.advance(130);
    timers.update();  // 30 late, nothing missed: the next stays due at 200
    clock.advance(70);
    timers.update();
    EXPECT_EQ(firedAt, (std::vector<double>{130, 200}));
}

TEST_F(TimersTest, DueTimersFireInTheOrderTheyFallDue) {
    std::vector<std::string> order;
    timers.after(30, [&] { order.push_back("c"); });
    timers.after(10, [&] { order.push_back("a"); });
    timers.every(20, [&] { order.push_back("b"); });
    clock.advance(100);
    timers.update();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));  // the repeating one once only
}

TEST_F(TimersTest, FiringsMayStartAndCancelTimers) {
    std::vector<std::string> order;
    TimerId later = timers.after(20, [&] { order.push_back("cancelled"); });
    // Captured by reference and assigned before the first update, so the firing sees its own id.
    TimerId self = 0;
    self = timers.every(10, [&] {
        order.push_back("tick");
        timers.cancel(later);
        timers.cancel(self);  // stops itself from inside
        for (int i = 0; i < 50; ++i) timers.after(0, [&] { order.push_back("new"); });
    });
    // Both timers are due in this update, but the tick, due at 10, runs first and cancels the one
    // due at 20.
    clock.advance(25);
    timers.update();
    EXPECT_EQ(order, (std::vector<std::string>{"tick"}));  // new ones wait for the next update
    EXPECT_EQ(timers.pending(), 50u);
    timers.update();
    EXPECT_EQ(order.size(), 51u);
    EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(TimersTest, CancelledBeforeDueNeverFires) {
    int fired = 0;
    const TimerId id = timers.every(10, [&] { ++fired; });
    // Fires at 10, 20 and 30; the cancel at 35 comes before the one due at 40.
    run(35, 5);
    timers.cancel(id);
    run(100, 5);
    EXPECT_EQ(fired, 3);
}

}  // namespace
}  // namespace engine
