/*
 * Moves sprite properties over a hand-driven clock and checks the values, completion calls and
 * remaining tween count. Each test attaches rects to the shared stage, starts tweens on them, then
 * advances through step() or a bare update(). No real time passes, so intermediate values can be
 * computed exactly.
 */
#include <gtest/gtest.h>

#include "engine/tweens.h"

namespace engine {
namespace {

class TweensTest : public testing::Test {
  protected:
    ManualClock clock;
    // Declared after clock, because members are constructed in declaration order and this one
    // receives the clock.
    Tweens tweens{clock};
    std::shared_ptr<Group> stage = std::make_shared<Group>();

    std::shared_ptr<Rect> attachedRect() {
        auto r = std::make_shared<Rect>();
        stage->insert(r);
        return r;
    }
    // The clock moves before the update; the other way round, values would lag one call behind.
    void step(double ms) {
        clock.advance(ms);
        tweens.update();
    }
};

TEST_F(TweensTest, LinearFromCurrentValuesAndOnlyTheNamedOnes) {
    auto r = attachedRect();
    r->x = 10, r->alpha = 0, r->y = 7;
    int done = 0;
    tweens.to(r, {.x = 110, .rotation = -360, .alpha = 1}, 1000, [&] { ++done; });
    step(250);
    // A quarter of the way: 10 + (110 - 10) * 0.25 = 35. The tween starts from the value x held
    // when to() was called.
    EXPECT_DOUBLE_EQ(r->x, 35);
    EXPECT_DOUBLE_EQ(r->rotation, -90);
    EXPECT_DOUBLE_EQ(r->alpha, 0.25);
    EXPECT_DOUBLE_EQ(r->y, 7);
    step(500);
    EXPECT_DOUBLE_EQ(r->x, 85);
    EXPECT_EQ(done, 0);
    step(300);  // past the end: end values exactly, completion once
    EXPECT_DOUBLE_EQ(r->x, 110);
    EXPECT_DOUBLE_EQ(r->alpha, 1);
    EXPECT_EQ(done, 1);
    step(1000);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweensTest, CompletionSeesTheEndValues) {
    auto r = attachedRect();
    double seen = -1;
    tweens.to(r, {.y = 505}, 10000, [&] { seen = r->y; });
    // 600 steps add up to about 10000 ms and rounding could leave them just short; the 601st is
    // certain to pass the end.
    for (int i = 0; i < 601; ++i) step(1000.0 / 60);
    EXPECT_DOUBLE_EQ(seen, 505);
}

TEST_F(TweensTest, CancelStopsWhereItIsWithoutCompletion) {
    auto r = attachedRect();
    bool done = false;
    const TweenId id = tweens.to(r, {.xScale = 3}, 100, [&] { done = true; });
    step(50);
    EXPECT_TRUE(tweens.running(id));
    tweens.cancel(id);
    EXPECT_FALSE(tweens.running(id));
    step(100);
    EXPECT_DOUBLE_EQ(r->xScale, 2);
    EXPECT_FALSE(done);
}

TEST_F(TweensTest, RemovedOrFreedTargetStopsSilently) {
    auto removed = attachedRect();
    auto freed = attachedRect();
    int done = 0;
    tweens.to(removed, {.x = 100}, 100, [&] { ++done; });
    tweens.to(freed, {.x = 100}, 100, [&] { ++done; });
    step(50);
    // The test still owns this rect, so its x can be read after removal.
    removed->removeSelf();
    freed->removeSelf();
    freed.reset();
    step(100);
    EXPECT_EQ(done, 0);
    EXPECT_DOUBLE_EQ(removed->x, 50);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweensTest, ZeroDurationEndsAtTheNextStep) {
    auto r = attachedRect();
    int done = 0;
    tweens.to(r, {.alpha = 0}, 0, [&] { ++done; });
    tweens.update();
    EXPECT_DOUBLE_EQ(r->alpha, 0);
    EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, CompletionsMayStartAndCancelTweens) {
    auto r = attachedRect();
    auto other = attachedRect();
    TweenId otherId = tweens.to(other, {.x = 100}, 1000);
    int chained = 0;
    tweens.to(r, {.x = 10}, 100, [&] {
        tweens.cancel(otherId);                                      // a later tween in the same update
        for (int i = 0; i < 100; ++i) tweens.to(r, {.y = 10}, 100);  // grows the list under update()
        tweens.to(r, {.x = 0}, 100, [&] { ++chained; });
    });
    step(100);
    EXPECT_FALSE(tweens.running(otherId));
    EXPECT_DOUBLE_EQ(other->x, 10);  // it was stepped before the completion cancelled it
    // The callback's 100 y tweens and its one x tween; the finished and the cancelled tween are
    // gone.
    EXPECT_EQ(tweens.count(), 101u);
    step(100);
    EXPECT_EQ(chained, 1);
    EXPECT_DOUBLE_EQ(r->x, 0);
    EXPECT_DOUBLE_EQ(r->y, 10);
}

}  // namespace
}  // namespace engine
