/*
 * Drives a toolkit ScrollList with simulated touches and simulated time, and checks its scroll
 * offset, which rows are shown and which row numbers its callbacks report. The fixture builds a
 * list whose panel spans content y 105 to 478 and records selections and icon taps in two vectors.
 * A test fills the list with setRows, moves a finger through headless(), then reads
 * scrollOffset(), rows() and those vectors. Coasting needs time to pass, so those tests use flick
 * and advance; the plain drag used elsewhere lets no time pass and leaves the list at rest.
 */
#include <algorithm>
#include <vector>

#include "toolkit/fling.h"
#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using engine::TouchPhase;
using toolkit::ListRow;

// The panel holds 373 / 67, about 5.6 rows, so its lower edge cuts the sixth. These must stay
// floating point: expressions such as 40 / kRow below would be 0 in integers.
constexpr double kTop = 105, kHeight = 373, kRow = 67;

// GoogleTest builds a new fixture for each test, so the list is new and both records start empty.
// The callbacks capture this, so they must not be called once the fixture is gone.
class ScrollListTest : public WidgetFixture {
  protected:
    ScrollListTest() {
        list = ui().newList(scene(), -3, kTop, 326, kHeight, kRow);
        list->onSelect = [this](int row) { selected.push_back(row); };
        list->onIconTap = [this](int row) { iconTaps.push_back(row); };
    }
    // Builds n rows as groups that are not yet in the scene; setRows takes them over. The second
    // value of a row, 100 + i, differs from its position on purpose of the checks: a test that
    // expects {3} proves that the callback reports the 1-based position. An iconR of 0 gives rows
    // without an icon.
    std::vector<ListRow> makeRows(int n, int iconR = 14) {
        std::vector<ListRow> rows;
        for (int i = 1; i <= n; ++i) {
            auto g = std::make_shared<engine::Group>();
            double shade = i % 2 ? 0.93 : 0.86;
            // Three points shorter than the row pitch, which leaves a gap between neighbouring
            // rows.
            auto r = display().newRect(*g, 300, kRow - 3, engine::Color{shade, shade, 0.8});
            r->anchorX = r->anchorY = 0;
            r->x = 10;
            auto t = display().newText(*g, "Row " + std::to_string(i), engine::TextStyle{"system", 15});
            t->color = engine::black;
            t->anchorX = t->anchorY = 0;
            t->x = 75, t->y = 10;
            rows.push_back({g, 100 + i, 0, iconR});
        }
        return rows;
    }
    // Content y of the middle of the given row (1-based) as the list now lies.
    double rowMiddle(int row) { return kTop + (row - 0.5) * kRow - list->scrollOffset(); }
    // A finger that moves `distance` points up (negative: down) from y in `ms`, one move a frame of
    // `frameMs`, then rests `restMs` before it lifts.
    void flick(double y, double distance, double ms, double restMs = 0, double frameMs = 1000.0 / 60) {
        headless().touch(TouchPhase::Began, 160, y);
        // The number of moves follows the frame length: 80 ms at 60 Hz gives 4 moves of 25 points
        // for a distance of 100, at 30 Hz 2 moves of 50. At least one move is made, which also
        // keeps the divisions by steps valid when ms is shorter than a frame.
        const int steps = std::max(1, static_cast<int>(ms / frameMs));
        for (int i = 1; i <= steps; ++i) {
            // Time passes before the move, so the last move and the lift fall at the same moment
            // unless restMs is given. That is what makes the release speed distance / ms.
            headless().advance(ms / steps, frameMs);
            headless().touch(TouchPhase::Moved, 160, y - distance * i / steps);
        }
        if (restMs > 0) headless().advance(restMs, frameMs);
        headless().touch(TouchPhase::Ended, 160, y - distance);
    }

    std::shared_ptr<toolkit::ScrollList> list;
    std::vector<int> selected, iconTaps;
};

TEST_F(ScrollListTest, SetRowsShowsTheFirstRowsAndHidesThoseBelowThePanel) {
    list->setRows(makeRows(11));
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_FALSE(list->scrollBarShown());
    const auto& rows = list->rows();
    ASSERT_EQ(rows.size(), 11u);
    // Row tops are relative to the panel. The sixth row starts at 5 * 67 = 335, inside 373; the
    // seventh starts at 402 and is hidden.
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(rows[i].content->y, i * kRow) << i;
        EXPECT_EQ(rows[i].content->visible, i * kRow < kHeight) << i;  // the sixth is cut, still shown
    }
}

TEST_F(ScrollListTest, DragFollowsTheFingerAndStopsWhenItLifts) {
    list->setRows(makeRows(11));
    headless().touch(TouchPhase::Began, 160, 400);
    headless().touch(TouchPhase::Moved, 160, 360);
    EXPECT_EQ(list->scrollOffset(), 40);
    EXPECT_TRUE(list->scrollBarShown());
    headless().touch(TouchPhase::Moved, 160, 300);
    EXPECT_EQ(list->scrollOffset(), 100);
    headless().advance(200);  // the finger rests before it lifts
    headless().touch(TouchPhase::Ended, 160, 300);
    EXPECT_FALSE(list->scrollBarShown());
    headless().advance(1000);
    EXPECT_EQ(list->scrollOffset(), 100);  // no coasting after a rest
    // At offset 100 the first row spans -100 to -33 and is out of sight, while the eighth starts
    // at 469 - 100 = 369, four points above the panel's lower edge.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(list->rows()[i].content->y, i * kRow - 100) << i;
    EXPECT_FALSE(list->rows()[0].content->visible);  // wholly above the panel
    EXPECT_TRUE(list->rows()[7].content->visible);
    EXPECT_TRUE(selected.empty());
}

// Keeps its own handles to the pictures and texts inside the rows, because the cut is made on
// these children and not on the row group. A picture is shrunk to its remaining part, whereas a
// text that crosses the edge is hidden as a whole.
TEST_F(ScrollListTest, ARowPartlyOverTheTopIsCutAtTheEdgeUntilItIsAllOut) {
    std::vector<ListRow> rows;
    std::vector<std::shared_ptr<engine::Image>> backgrounds;
    std::vector<std::shared_ptr<engine::Text>> names, prices;
    for (int i = 1; i <= 11; ++i) {
        auto g = std::make_shared<engine::Group>();
        auto back = display().newImage(*g, "graphics/list-element.png", 340, kRow);
        back->anchorX = back->anchorY = 0;
        back->x = -20;
        auto text = [&](const std::string& s, double y) {
            auto t = display().newText(*g, s, engine::TextStyle{"system", 10});
            t->anchorX = t->anchorY = 0;
            t->x = 75, t->y = y;
            return t;
        };
        names.push_back(text("Row " + std::to_string(i), 10));
        prices.push_back(text("Price: 15", 45));
        backgrounds.push_back(back);
        rows.push_back({g, i, 0, 14});
    }
    list->setRows(std::move(rows));
    headless().drag(160, 400, 160, 360, 4);  // the first row is 40 points over the top
    ASSERT_EQ(list->scrollOffset(), 40);
    const auto& back = *backgrounds[0];
    EXPECT_TRUE(list->rows()[0].content->visible);
    EXPECT_TRUE(back.visible) << "the row's picture stays, no white gap under the edge";
    // With 40 of 67 points over the edge, 27 remain. The picture then shows the lower 27 / 67 of
    // its image, starting at 40 / 67 of its height, so the image is cropped and not squeezed.
    EXPECT_NEAR(back.height(), kRow - 40, 1e-9);
    EXPECT_NEAR(back.partY, 40 / kRow, 1e-9);
    EXPECT_NEAR(back.partHeight, (kRow - 40) / kRow, 1e-9);
    EXPECT_NEAR(back.localToContent({0, 0}).y, kTop, 1e-9) << "cut at the list's top edge";
    EXPECT_NEAR(back.localToContent({0, back.height()}).y, kTop + kRow - 40, 1e-9)
        << "its bottom where it was";
    // The name starts 10 points down the row, so it now lies 30 above the edge. The price starts
    // at 45, which is 5 below the edge, and stays.
    EXPECT_FALSE(names[0]->visible) << "a text reaching over the edge";
    EXPECT_TRUE(prices[0]->visible);
    const auto icon = list->rightIcon(1);
    ASSERT_TRUE(icon);
    EXPECT_NEAR(icon->localToContent({0, 0}).y, kTop, 1e-9);

    // Moves 26 points further, to offset 66. The next drag adds the last point: at 67 the row is
    // wholly out and its group is hidden.
    headless().drag(160, 300, 160, 300 - (kRow - 41), 4);  // one point of it left
    EXPECT_TRUE(back.visible);
    EXPECT_NEAR(back.height(), 1, 1e-9);
    headless().drag(160, 300, 160, 299, 2);
    EXPECT_FALSE(list->rows()[0].content->visible);

    // The 350 points down are more than the 67 scrolled, so the offset is held at 0. The checks
    // after it prove that height, partY and partHeight are all restored and not left at their last
    // cut values.
    headless().drag(160, 120, 160, 470, 5);  // back to the first row: drawn whole again
    ASSERT_EQ(list->scrollOffset(), 0);
    EXPECT_TRUE(list->rows()[0].content->visible);
    EXPECT_EQ(back.height(), kRow);
    EXPECT_EQ(back.partY, 0);
    EXPECT_EQ(back.partHeight, 1);
    EXPECT_TRUE(names[0]->visible);
}

TEST_F(ScrollListTest, AFlickCoastsSlowingDownUntilItStops) {
    list->setRows(makeRows(30));
    // A coast runs on a frame listener. Counting listeners before the flick lets the test see when
    // the coast ends and that it leaves none behind.
    const std::size_t listeners = display().frameListenerCount();
    flick(450, 100, 80);  // 1.25 points a ms as the finger lifts
    const double released = list->scrollOffset();
    ASSERT_NEAR(released, 100, 1e-9);
    EXPECT_TRUE(list->scrollBarShown());
    std::vector<double> steps;
    double last = released;
    // The limit of 300 frames, 5 seconds, turns a coast that never ends into a failed check
    // instead of an endless loop.
    for (int frame = 0; frame < 300 && display().frameListenerCount() > listeners; ++frame) {
        headless().advance(1000.0 / 60);
        steps.push_back(list->scrollOffset() - last);
        last = list->scrollOffset();
    }
    EXPECT_EQ(display().frameListenerCount(), listeners) << "the coast never stopped";
    ASSERT_GT(steps.size(), 10u);
    // At 1.25 points a ms a 60 Hz frame covers about 20.8 points; the bound of 15 leaves room for
    // the slowing within the first frame.
    EXPECT_GT(steps.front(), 15) << "it goes on at about the finger's speed";
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-9) << i;
    // The whole coast: the speed times the decay time, less the last slow bit.
    EXPECT_NEAR(last - released, 1.25 * toolkit::Fling::decayMs, 25);
    EXPECT_FALSE(list->scrollBarShown());
    EXPECT_TRUE(selected.empty());
}

// The first rate, 30 Hz, is the reference: its own comparison is with itself, and the later rates
// must come within 3 points of it.
TEST_F(ScrollListTest, ACoastTravelsTheSameAtEveryFrameRate) {
    std::vector<double> at300;
    for (double hz : {30.0, 60.0, 90.0, 120.0}) {
        list->setRows(makeRows(30));
        const double frame = 1000.0 / hz;
        flick(450, 100, 80, 0, frame);
        const double released = list->scrollOffset();
        headless().advance(300, frame);
        at300.push_back(list->scrollOffset() - released);
        SCOPED_TRACE(hz);
        EXPECT_NEAR(at300.back(), at300.front(), 3) << "its travel in the 300 ms after the release";
    }
}

TEST_F(ScrollListTest, ACoastStopsAtEitherEnd) {
    struct Case {
        const char* name;
        double startOffset, distance;  // the flick's, upwards
        double end;
    };
    // The largest offset: 30 * 67 - 373 = 1637. Going down, the flick takes the list from 1487 to
    // 1587, so the coast has 50 points left; going up, it goes from 150 to 50 and has 50 left as
    // well.
    const double bottom = 30 * kRow - kHeight;
    for (const Case& c : {Case{"down the list", bottom - 150, 100, bottom}, Case{"back up", 150, -100, 0}}) {
        SCOPED_TRACE(c.name);
        list->setRows(makeRows(30));
        list->scrollTo(c.startOffset);
        const std::size_t listeners = display().frameListenerCount();
        flick(300, c.distance, 50);  // fast: it would coast far past the end
        headless().advance(1000);
        EXPECT_EQ(list->scrollOffset(), c.end);
        EXPECT_EQ(display().frameListenerCount(), listeners);
    }
}

TEST_F(ScrollListTest, OnlyAMovingFingerFlicks) {
    struct Case {
        const char* name;
        double distance, ms, restMs;
    };
    for (const Case& c : {Case{"rests before lifting", 100, 80, 100}, Case{"moves slowly", 30, 400, 0},
                          Case{"no time passes", 100, 0, 0}}) {
        SCOPED_TRACE(c.name);
        list->setRows(makeRows(30));
        // The case without time uses drag, since flick would divide its travel over a duration.
        // The slow case moves 30 / 400 = 0.075 points a ms, too slow to start a coast.
        if (c.ms > 0) {
            flick(450, c.distance, c.ms, c.restMs);
        } else {
            headless().drag(160, 450, 160, 450 - c.distance, 4);
        }
        const double released = list->scrollOffset();
        headless().advance(500);
        EXPECT_EQ(list->scrollOffset(), released);
    }
}

TEST_F(ScrollListTest, AFingerOnACoastingListStopsItAndSelectsNothing) {
    list->setRows(makeRows(30));
    flick(450, 100, 80);
    headless().advance(100);
    const double caught = list->scrollOffset();
    // The touch that catches a moving list is used up by stopping it, although it does not move
    // and would otherwise count as a tap.
    headless().tap(100, 300);
    headless().advance(500);
    EXPECT_EQ(list->scrollOffset(), caught);
    EXPECT_TRUE(selected.empty());
    headless().tap(100, 300);  // at rest, a tap selects again
    EXPECT_EQ(selected.size(), 1u);
}

TEST_F(ScrollListTest, ScrollingIsBoundedToTheContent) {
    list->setRows(makeRows(11));
    // Two drags of 350 points ask for 700, but the end lies at 11 * 67 - 373 = 364. The way back
    // is held at 0 likewise.
    headless().drag(160, 470, 160, 120, 5);
    headless().drag(160, 470, 160, 120, 5);
    EXPECT_EQ(list->scrollOffset(), 11 * kRow - kHeight);
    headless().drag(160, 120, 160, 470, 5);
    headless().drag(160, 120, 160, 470, 5);
    EXPECT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollListTest, ShortListDoesNotScrollNorShowABar) {
    list->setRows(makeRows(3));
    headless().touch(TouchPhase::Began, 160, 300);
    headless().touch(TouchPhase::Moved, 160, 200);
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_FALSE(list->scrollBarShown());
    headless().touch(TouchPhase::Ended, 160, 200);
}

TEST_F(ScrollListTest, DragKeepsGoingOutsideThePanelOnceBegunInside) {
    list->setRows(makeRows(11));
    headless().touch(TouchPhase::Began, 160, 200);
    headless().touch(TouchPhase::Moved, 160, 60);  // above the panel
    EXPECT_EQ(list->scrollOffset(), 140);
    headless().touch(TouchPhase::Ended, 160, 60);
    EXPECT_FALSE(list->scrollBarShown());
    EXPECT_TRUE(selected.empty());
}

TEST_F(ScrollListTest, TapSelectsTheRowOnlyWhenTheFingerMovedLessThanTenPoints) {
    list->setRows(makeRows(11));
    struct Case {
        double dx, dy;
        bool tap;
    };
    // The limit applies to each axis by itself: (-9, -9) is about 12.7 points in a straight line
    // and still a tap. Exactly 10 is no longer one.
    const Case cases[] = {{0, 0, true},   {9, 0, true},   {0, 9, true},    {-9, -9, true},
                          {12, 0, false}, {0, 12, false}, {0, -12, false}, {10, 0, false}};
    for (const Case& c : cases) {
        selected.clear();
        // The vertical cases scroll the list, so fresh rows put it back to offset 0. Row 3 then
        // has its middle at 105 + 2.5 * 67 = 272.5, far enough from its edges that a 9-point move
        // stays on it.
        list->setRows(makeRows(11));
        double y = rowMiddle(3);
        headless().drag(100, y, 100 + c.dx, y + c.dy, 3);
        EXPECT_EQ(selected, c.tap ? std::vector<int>{3} : std::vector<int>{}) << c.dx << "," << c.dy;
    }
    EXPECT_TRUE(iconTaps.empty());
}

TEST_F(ScrollListTest, TapAfterScrollingPicksTheRowUnderTheFinger) {
    list->setRows(makeRows(11));
    headless().drag(160, 450, 160, 250, 4);  // offset 200
    ASSERT_EQ(list->scrollOffset(), 200);
    headless().tap(100, rowMiddle(6));
    // Two points below the top edge is content offset 202, just inside row 4.
    headless().tap(100, kTop + 2);  // the top edge: row 4 lies from offset 201 to 268
    EXPECT_EQ(selected, (std::vector<int>{6, 4}));
}

TEST_F(ScrollListTest, TapOnTheRightIconGoesToIconTap) {
    list->setRows(makeRows(11));
    auto icon = findNamed(*list->view(), "rows");
    ASSERT_NE(icon, nullptr);
    // Both taps are at the same height and differ in x alone. The icon's tap must not select as
    // well, so each vector ends with a single entry.
    headless().tap(320 - 3 - 8 - 16, rowMiddle(2));  // the icon's centre
    headless().tap(150, rowMiddle(2));
    EXPECT_EQ(iconTaps, std::vector<int>{2});
    EXPECT_EQ(selected, std::vector<int>{2});
}

TEST_F(ScrollListTest, RowsWithoutIconSelectAnywhere) {
    list->setRows(makeRows(7, 0));
    headless().tap(320 - 3 - 8 - 16, rowMiddle(4));
    EXPECT_EQ(selected, std::vector<int>{4});
    EXPECT_TRUE(iconTaps.empty());
}

TEST_F(ScrollListTest, NewRowsStartAgainFromTheFirst) {
    list->setRows(makeRows(11));
    headless().drag(160, 450, 160, 250, 4);
    // A copy of the rows: it keeps the old groups alive after setRows, so their removal can still
    // be asked for.
    auto old = list->rows();
    list->setRows(makeRows(12));
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(list->rows()[0].content->y, 0);
    EXPECT_TRUE(list->rows()[0].content->visible);
    for (const auto& r : old) EXPECT_TRUE(r.content->isRemoved());
}

TEST_F(ScrollListTest, ClearRowsTakesEveryRowOffTheDisplay) {
    list->setRows(makeRows(5));
    auto old = list->rows();
    list->clearRows();
    EXPECT_TRUE(list->rows().empty());
    for (const auto& r : old) EXPECT_TRUE(r.content->isRemoved());
    headless().tap(160, rowMiddle(1));
    EXPECT_TRUE(selected.empty());
    list->clearRows();  // with no rows: nothing happens
}

TEST_F(ScrollListTest, TouchesBelowTheListDoNotReachItAndTheListStopsTouchesItGets) {
    auto counter = touchCounter();
    list->setRows(makeRows(11));
    list->view()->y = 480;  // parked below the screen, as the shop keeps it
    headless().tap(160, 300);
    EXPECT_TRUE(selected.empty());
    // A tap is two touches, began and ended, so one tap that gets past the list adds 2. The later
    // tap leaves the count unchanged because the list takes both.
    EXPECT_EQ(*counter.touches, 2);
    list->view()->y = kTop;
    headless().tap(160, 300);
    EXPECT_EQ(selected.size(), 1u);
    EXPECT_EQ(*counter.touches, 2);
}

}  // namespace
}  // namespace widgets_test
