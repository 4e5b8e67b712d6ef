/*
 * Checks a bar of four icons that calls back with the icon's number, from 1, as soon as a finger
 * lands. The bar is 320 wide, so each icon owns an 80-wide strip, and its presses are collected in
 * one list. Touches on the bar go no further, while those beside it reach what is below.
 */
#include <vector>

#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using engine::TouchPhase;

class IconBarTest : public WidgetFixture {
  protected:
    std::shared_ptr<toolkit::IconBar> makeBar() {
        return ui().newIconBar(scene(), 0, 420, 320, 60,
                               {"graphics/menuStar.png", "graphics/menuPeople.png", "graphics/menuFlask.png",
                                "graphics/menuSettings.png"},
                               [this](int icon) { presses.push_back(icon); });
    }
    std::vector<int> presses;
};

// The first icon is selected from the start without a call to the listener, so the owner has to
// show the first page itself.
TEST_F(IconBarTest, StartsWithTheFirstIconSelected) {
    auto bar = makeBar();
    EXPECT_EQ(bar->selected(), 1);
    EXPECT_TRUE(presses.empty());
}

TEST_F(IconBarTest, PressSelectsTheQuarterItLandsInAtTheStartOfTheTouch) {
    auto bar = makeBar();
    struct Case {
        double x;
        int icon;
    };
    // Probes one unit either side of the edges at 80, 160 and 240: 79 is still icon 1 and 81 is
    // already icon 2.
    const Case cases[] = {{1, 1}, {79, 1}, {81, 2}, {159, 2}, {161, 3}, {200, 3}, {241, 4}, {319, 4}};
    for (const Case& c : cases) {
        presses.clear();
        headless().touch(TouchPhase::Began, c.x, 440);
        EXPECT_EQ(presses, std::vector<int>{c.icon}) << c.x;  // before the finger lifts
        EXPECT_EQ(bar->selected(), c.icon) << c.x;
        headless().touch(TouchPhase::Ended, c.x, 440);
        EXPECT_EQ(presses.size(), 1u) << c.x;
    }
}

TEST_F(IconBarTest, PressingTheSelectedIconAgainCallsAgain) {
    auto bar = makeBar();
    headless().tap(120, 450);
    headless().tap(120, 450);
    EXPECT_EQ(presses, (std::vector<int>{2, 2}));
}

// At y = 45 the 60-high bar covers 45 to 105, so a tap at 60 hits it, while 440, inside its old
// place, falls through to the counter.
TEST_F(IconBarTest, FollowsItsViewAndHandlesTheTouch) {
    auto counter = touchCounter();
    auto bar = makeBar();
    bar->view()->y = 45;  // where the shop slides it
    headless().tap(300, 60);
    EXPECT_EQ(presses, std::vector<int>{4});
    EXPECT_EQ(*counter.touches, 0);
    headless().tap(300, 440);  // where it no longer is
    EXPECT_EQ(presses, std::vector<int>{4});
    EXPECT_EQ(*counter.touches, 2);
}

TEST_F(IconBarTest, SelectionMarkSitsBehindTheSelectedIcon) {
    auto bar = makeBar();
    auto mark = findNamed(*bar->view(), "skin:iconSelected");
    ASSERT_NE(mark, nullptr);
    auto icon3 = findNamed(*bar->view(), "icon3");
    ASSERT_NE(icon3, nullptr);
    // x = 200 is in the third strip, 160 to 240.
    headless().tap(200, 450);
    EXPECT_DOUBLE_EQ(mark->x + 40, icon3->x);  // centre of the mark's quarter = centre of the icon
    EXPECT_LT(bar->view()->indexOf(mark.get()), bar->view()->indexOf(icon3.get()));
}

}  // namespace
}  // namespace widgets_test
