/*
 * Opens a confirm dialog and checks its touches, its place and its size. A button counts when the
 * finger lifts on it, not when it lands; the dialog then closes, and after that the handler gets
 * the button's number. Until then the dialog takes the touches meant for whatever lies below. The
 * tests share open(), whose handler fills released and modalAtRelease.
 */
#include <vector>

#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using engine::TouchPhase;
using toolkit::ButtonSpec;

class ConfirmDialogTest : public WidgetFixture {
  protected:
    // The handler gets the button's place in the list, 1 for Yes and 2 for No, not the 15 or 16
    // given with its label.
    void open(double scale = 1, double left = 10, double width = 300) {
        ui().showConfirm("Purchase Item?", "Are you sure you would like to buy this item for 15 points?",
                         {{"Yes", 15}, {"No", 16}}, left, width, scale, [this](int b) {
                             released.push_back(b);
                             modalAtRelease = ui().modalOpen();
                         });
    }
    std::vector<int> released;
    // Starts true, so a handler that never ran can't pass for one that ran after the close.
    bool modalAtRelease = true;
};

TEST_F(ConfirmDialogTest, ReleasingAButtonClosesTheDialogAndReportsItsNumber) {
    for (int button : {1, 2}) {
        released.clear();
        open();
        EXPECT_TRUE(ui().modalOpen());
        ASSERT_TRUE(tapText(button == 1 ? "Yes" : "No"));
        EXPECT_EQ(released, std::vector<int>{button});
        EXPECT_FALSE(modalAtRelease);  // closed before the handler runs
        EXPECT_FALSE(ui().modalOpen());
        EXPECT_EQ(shownText("Purchase Item?"), nullptr);
    }
}

TEST_F(ConfirmDialogTest, ReportsOnReleaseNotOnPressAndNotWhenTheFingerSlidesOff) {
    open();
    auto yes = shownText("Yes");
    ASSERT_NE(yes, nullptr);
    auto p = centreOf(*yes);
    headless().touch(TouchPhase::Began, p.x, p.y);
    EXPECT_TRUE(released.empty());
    // Sliding up to y = 20 leaves the button, so lifting there reports nothing and the dialog
    // stays open for a second try.
    headless().touch(TouchPhase::Moved, p.x, 20);
    headless().touch(TouchPhase::Ended, p.x, 20);
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(ui().modalOpen());
    headless().touch(TouchPhase::Began, p.x, p.y);
    // A drift of 2 units is still on the button, so it counts as a release.
    headless().touch(TouchPhase::Ended, p.x + 2, p.y);
    EXPECT_EQ(released, std::vector<int>{1});
}

TEST_F(ConfirmDialogTest, NothingBelowHearsATouchWhileItIsOpen) {
    auto counter = touchCounter();
    open();
    headless().tap(5, 5);
    headless().tap(160, 240);  // on the dialog's text
    headless().drag(20, 400, 300, 100);
    EXPECT_EQ(*counter.touches, 0);
    EXPECT_TRUE(released.empty());
    tapText("No");
    headless().tap(5, 5);
    // After the close, one tap adds 2 to the counter. This shows that it was listening all along
    // and that the earlier 0 came from the dialog.
    EXPECT_EQ(*counter.touches, 2);
}

TEST_F(ConfirmDialogTest, KeepsItsWidthOnScreenAtHalfScaleWhileItsContentShrinks) {
    open(1);
    auto full = findNamed(display().modalLayer(), "dialogBox");
    ASSERT_NE(full, nullptr);
    double fullWidth = full->scaledWidth(), fullHeight = full->scaledHeight();
    // Measured before the tap on Yes, which closes this dialog; the half-scale one is compared
    // with these numbers.
    double fullLabel = shownText("Yes")->height() * full->yScale;
    tapText("Yes");
    open(0.5);
    auto half = findNamed(display().modalLayer(), "dialogBox");
    ASSERT_NE(half, nullptr);
    EXPECT_NEAR(half->scaledWidth(), 300, 0.5);
    EXPECT_NEAR(fullWidth, 300, 0.5);
    EXPECT_EQ(half->x, 10);
    EXPECT_LT(half->scaledHeight(), fullHeight);
    EXPECT_NEAR(shownText("Yes")->height() * half->yScale, fullLabel / 2, 0.5);
    // Centred on the visible area, and its buttons still work.
    EXPECT_NEAR(half->y + half->scaledHeight() / 2, 240, 1);
    ASSERT_TRUE(tapText("No"));
    EXPECT_EQ(released, (std::vector<int>{1, 2}));
}

TEST_F(ConfirmDialogTest, StaysOnTheVisibleAreaOfAWideScreen) {
    // 1024 x 1024 pixels: the content is cropped at top and bottom.
    engine::TestPlatform::Options tablet;
    tablet.pixelWidth = tablet.pixelHeight = 1024;
    // Replaces the fixture's platform, so the new one needs its own Ui, and anything taken from
    // the old display must not be used again.
    platform_ = std::make_unique<engine::TestPlatform>(tablet);
    platform_->setUi(toolkit::makeUi(display(), platform_->tweens(), platform_->timers(), "themes/theme_7/"));
    const auto& m = display().metrics();
    ASSERT_GT(m.originY, 0);
    // Keeps a margin of 10 on both sides of the visible area: the left edge moves in by 10 and the
    // width shrinks by 20.
    open(0.5, 10 + m.originX, m.visibleWidth - 20);
    auto box = findNamed(display().modalLayer(), "dialogBox");
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->y, m.originY);
    EXPECT_LE(box->y + box->scaledHeight(), m.originY + m.visibleHeight);
    EXPECT_NEAR(box->y + box->scaledHeight() / 2, m.originY + m.visibleHeight / 2, 1);
    screenshot("dialog-tablet");
}

}  // namespace
}  // namespace widgets_test
