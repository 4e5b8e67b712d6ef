/*
 * Checks a bar that shows a value from 0 to 1 and takes no input. The value moves by setValue
 * alone, which clamps it, and the fill is checked by comparing rendered pixels.
 */
#include "widgets_fixture.h"

#include <functional>

namespace widgets_test {
namespace {

using engine::TouchPhase;

class ProgressBarTest : public WidgetFixture {};

TEST_F(ProgressBarTest, ValueChangesOnlyBySetValueNeverByTouch) {
    auto bar = ui().newProgressBar(scene(), 35, 400, 250);
    EXPECT_EQ(bar->value(), 0);
    bar->setValue(0.5);
    // The drags and the tap run along the bar itself, x 35 to 285, where a slider would have
    // followed them.
    headless().drag(60, 407, 250, 407);
    headless().tap(270, 407);
    EXPECT_EQ(bar->value(), 0.5);
    bar->setValue(1);
    headless().drag(270, 407, 40, 407);
    EXPECT_EQ(bar->value(), 1);
    // Values out of range are clamped, not refused: 7 becomes 1 and -1 becomes 0.
    bar->setValue(7);
    EXPECT_EQ(bar->value(), 1);
    bar->setValue(-1);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ProgressBarTest, ShowsNoTextAndTakesItsHeightFromTheTheme) {
    auto bar = ui().newProgressBar(scene(), 35, 400, 250);
    bar->setValue(0.5);
    // A std::function and not a plain auto lambda, because the search calls itself for nested
    // groups.
    std::function<bool(const engine::Group&)> anyText = [&](const engine::Group& g) {
        for (const auto& c : g.children()) {
            if (dynamic_cast<const engine::Text*>(c.get())) return true;
            if (auto sub = dynamic_cast<const engine::Group*>(c.get()); sub && anyText(*sub)) return true;
        }
        return false;
    };
    EXPECT_FALSE(anyText(*bar->view()));
    EXPECT_DOUBLE_EQ(bar->view()->height(), ui().theme().progressBarHeight);
    EXPECT_DOUBLE_EQ(bar->view()->width(), 250);
}

TEST_F(ProgressBarTest, FillGrowsWithTheValue) {
    auto bar = ui().newProgressBar(scene(), 35, 400, 250);
    auto filled = [&](int x) { return headless().pixel(x, 407); };
    // A quarter of 250 is 62.5, so the fill ends near x = 97: 60 is inside it and 200 is not. At
    // value 1 both are filled, so just the second pixel changes.
    bar->setValue(0.25);
    headless().render();
    auto leftQuarter = filled(60), beyond = filled(200);
    bar->setValue(1);
    headless().render();
    EXPECT_TRUE(samePixel(filled(60), leftQuarter));
    EXPECT_FALSE(samePixel(filled(200), beyond));  // the fill has reached it
}

TEST_F(ProgressBarTest, DestroyRemovesIt) {
    auto bar = ui().newProgressBar(scene(), 35, 400, 250);
    bar->destroy();
    EXPECT_TRUE(bar->view()->isRemoved());
}

}  // namespace
}  // namespace widgets_test
