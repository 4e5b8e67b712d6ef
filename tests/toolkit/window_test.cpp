/*
 * Opens toolkit windows in the modal layer and checks their layout, closing and stacking. A touch
 * counter placed under the windows shows whether a tap got through: 0 while a window is open, 2
 * for one tap once all are closed. Closing by the button calls onClose, closing by close() does
 * not, and both end the modal state.
 */
#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using engine::TouchPhase;

class WindowTest : public WidgetFixture {};

TEST_F(WindowTest, OpensModalWithItsTitleAndAContentAreaInsideTheFrame) {
    auto counter = touchCounter();
    auto w = ui().newWindow("Chef", 10, 10, 300, 460);
    EXPECT_TRUE(w->isOpen());
    EXPECT_TRUE(ui().modalOpen());
    ASSERT_NE(shownText("Chef"), nullptr);
    auto inner = w->innerSize();
    EXPECT_GT(inner.width, 250);
    EXPECT_GT(inner.height, 380);
    auto origin = w->content().localToContent({0, 0});
    auto end = w->content().localToContent({inner.width, inner.height});
    EXPECT_GT(origin.x, 10);
    EXPECT_GT(origin.y, 10 + 30);  // below the title strip
    EXPECT_LT(end.x, 310);
    EXPECT_LT(end.y, 470);
    // One tap inside the window and one outside its frame: neither may reach the scene below.
    headless().tap(160, 240);
    headless().tap(2, 2);
    EXPECT_EQ(*counter.touches, 0);
}

TEST_F(WindowTest, CloseButtonClosesThenCalls) {
    auto counter = touchCounter();
    auto w = ui().newWindow("Chef", 10, 10, 300, 460);
    // Starts as true, so the later check fails if onClose is not called or is called while the
    // window still counts as open.
    bool openAtClose = true;
    int closes = 0;
    w->onClose = [&] {
        ++closes;
        openAtClose = w->isOpen();
    };
    auto button = findNamed(*w->view(), "closeButton");
    ASSERT_NE(button, nullptr);
    // A point inside the button, converted to content coordinates for the tap.
    auto box = button->localToContent({14, 14});
    EXPECT_GT(box.x, 260);  // at the top right
    EXPECT_LT(box.y, 40);
    headless().tap(box.x, box.y);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(openAtClose);
    EXPECT_FALSE(w->isOpen());
    EXPECT_FALSE(ui().modalOpen());
    EXPECT_TRUE(w->view()->isRemoved());
    headless().tap(160, 240);
    EXPECT_EQ(*counter.touches, 2);
}

TEST_F(WindowTest, CloseDestroysItWithItsContentAndDoesNotCallOnClose) {
    auto w = ui().newWindow("Chef", 10, 10, 300, 460);
    int closes = 0;
    w->onClose = [&] { ++closes; };
    // The test keeps its own handle to the text, so it can see that closing takes the content off
    // the display.
    auto text = display().newText(w->content(), "inside", engine::TextStyle{});
    w->close();
    EXPECT_FALSE(w->isOpen());
    EXPECT_FALSE(text->isShown());
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(ui().modalOpen());
}

TEST_F(WindowTest, StaysOpenWhenTheCallerLetsGoOfIt) {
    // Declared outside the block because the callback refers to it after w has gone out of scope.
    int closes = 0;
    {
        auto w = ui().newWindow("Chef", 10, 10, 300, 460);
        w->onClose = [&] { ++closes; };
    }
    EXPECT_TRUE(ui().modalOpen());
    ASSERT_NE(shownText("Chef"), nullptr);
    // With no handle left, the button is searched for from the modal layer, which shows that the
    // window is still in the display tree.
    auto button = findNamed(display().modalLayer(), "closeButton");
    ASSERT_NE(button, nullptr);
    auto p = button->localToContent({14, 14});
    headless().tap(p.x, p.y);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ui().modalOpen());
}

TEST_F(WindowTest, ATapOnAWindowBringsItToTheFront) {
    auto counter = touchCounter();
    auto a = ui().newWindow("First", 10, 10, 200, 200);
    auto b = ui().newWindow("Second", 110, 110, 200, 200);
    auto& layer = display().modalLayer();
    // The last child is drawn on top. The windows cover 10 to 210 and 110 to 310 on both axes, so
    // (40, 100) lies on the first alone and (280, 280) on the second alone.
    EXPECT_EQ(layer.children().back(), b->view());
    headless().tap(40, 100);  // only the first window lies here
    EXPECT_EQ(layer.children().back(), a->view());
    headless().tap(280, 280);
    EXPECT_EQ(layer.children().back(), b->view());
    headless().tap(300, 20);  // on neither: the dim layer takes it
    EXPECT_EQ(*counter.touches, 0);
    a->close();
    b->close();
    headless().tap(300, 20);
    EXPECT_EQ(*counter.touches, 2);
}

}  // namespace
}  // namespace widgets_test
