// Screens of every widget as the game shows them, saved as PNG in the build folder (at 1x and 2x,
// with the theme and without it), and checks that the screens are drawn as they should be.
#include <string>
#include <vector>

#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using engine::TouchPhase;

// One way to run all the tests below: screen size, theme folder and the suffix that keeps its
// pictures apart from the other runs'.
struct Screen {
    int pixelWidth, pixelHeight;
    const char* theme;
    const char* suffix;
};

// Builds its own platform instead of using WidgetFixture, because the screen size and the theme
// come from the test parameter and must be known when the platform is made.
class ScreensTest : public ::testing::TestWithParam<Screen> {
  protected:
    ScreensTest() {
        engine::TestPlatform::Options o;
        o.pixelWidth = GetParam().pixelWidth, o.pixelHeight = GetParam().pixelHeight;
        platform_ = std::make_unique<engine::TestPlatform>(o);
        // The Ui is made from this platform's display, tweens and timers, so the platform has to
        // exist first.
        platform_->setUi(toolkit::makeUi(platform_->display(), platform_->tweens(), platform_->timers(),
                                         GetParam().theme));
        // A full-screen picture behind the widgets gives the dimming test something bright to
        // compare with and makes the saved screens look like the game.
        auto& d = platform_->display();
        auto bg = d.newImage(d.sceneLayer(), "graphics/bg_forest.png", 320, 480);
        bg->x = 160, bg->y = 240;
    }
    toolkit::Ui& ui() { return platform_->ui(); }
    engine::Display& display() { return platform_->display(); }
    // The suffix goes into the file name, so "dialog" gives widgets-dialog.png,
    // widgets-dialog-2x.png and widgets-dialog-plain.png and no run overwrites another. A failed
    // save marks the test as failed but lets it go on.
    std::string save(const std::string& name) {
        std::string path = std::string(KZ_TEST_BINARY_DIR) + "/widgets-" + name + GetParam().suffix + ".png";
        EXPECT_TRUE(platform_->savePng(path)) << path;
        return path;
    }
    // A device pixel at a content point.
    engine::Rgb at(double x, double y) {
        // Tests name points in content units, which are the same at every screen size. With the
        // origin at 0 and a scale of 2, the point (5, 5) is read at pixel (10, 10).
        const auto& m = display().metrics();
        return platform_->pixel(static_cast<int>((x - m.originX) * m.scale),
                                static_cast<int>((y - m.originY) * m.scale));
    }
    // The sum of the three channels: a limit of 600 means an average of 200 per channel, and 300
    // an average of 100.
    static int brightness(engine::Rgb p) { return p.r + p.g + p.b; }

    // Makes n sample rows, each a group with a background, three lines of text and a coloured
    // block in place of a portrait. The names repeat after eight.
    std::vector<toolkit::ListRow> shopRows(int n) {
        auto& d = display();
        const char* names[] = {"Student",  "Chef",  "Teacher",  "Ninja",
                               "Assassin", "Ronin", "Kunoichi", "Shadow Monk"};
        std::vector<toolkit::ListRow> rows;
        for (int i = 0; i < n; ++i) {
            auto row = std::make_shared<engine::Group>();
            auto back = d.newImage(*row, "graphics/list-element.png", 340, 67);
            // With both anchors at 0, x and y give the top left corner, so the 340-wide picture
            // runs from -20 to 320.
            back->anchorX = back->anchorY = 0;
            back->x = -20;
            auto text = [&](const std::string& s, double size, double y, double wrap) {
                auto t = d.newText(*row, s, engine::TextStyle{"system", size, wrap});
                t->color = engine::black;
                t->anchorX = t->anchorY = 0;
                t->x = 75, t->y = y;
            };
            text(names[i % 8], 15, 10, 0);
            text("Trains with the wooden sword all day long.", 10, 30, 220);
            // The price doubles with each row: 15, 30, 60 and so on up to 1920 in the eighth,
            // which shows numbers of different lengths.
            text("Price: " + std::to_string(15 << i) + ", Owned: " + std::to_string(i), 10, 45, 0);
            auto pic = d.newRect(*row, 44, 50, engine::Color{0.3, 0.3, 0.45});
            pic->x = 30, pic->y = 33;
            rows.push_back({row, i + 1, 0, 14});
        }
        return rows;
    }

    std::unique_ptr<engine::TestPlatform> platform_;
};

TEST_P(ScreensTest, ConfirmDialogDimsTheScreenAndDrawsItsFrame) {
    // The frame must be drawn before its pixel can be read, and the brightness is taken before the
    // dialog opens, as the base for the dimming check.
    platform_->render();
    int before = brightness(at(5, 5));
    ui().showConfirm("Purchase Item?", "Are you sure you would like to buy this item for 1638400 points?",
                     {{"Yes", 15}, {"No", 16}}, 10, 300, 1, [](int) {});
    save("dialog");
    // x = 5 is left of the dialog, which starts at 10, so this point shows the dimmed background
    // and not the frame.
    EXPECT_LT(brightness(at(5, 5)), before * 0.7);  // dimmed
    EXPECT_GT(brightness(at(160, 200)), 600);       // the light panel under the text
}

// The scale shrinks the content but not the box, which still has to fill the 300 units it was
// given.
TEST_P(ScreensTest, ResetDialogAtTabletScale) {
    ui().showConfirm("Reset Game", "Are you sure you would like to reset this device?",
                     {{"Yes", 15}, {"No", 16}}, 10, 300, 0.5, [](int) {});
    save("dialog-half");
    auto box = findNamed(display().modalLayer(), "dialogBox");
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->scaledWidth(), 300, 0.5);
}

// Opens a short alert and then a long one, so the picture shows how the newer covers the older.
TEST_P(ScreensTest, StackedAlerts) {
    ui().showAlert("Settings Change", "Audio was turned off", {"OK"});
    ui().showAlert(
        "KVG Response",
        "Points have been succesfully transfered to the KVG character: ninja_1. Remember that you only "
        "receive popularity points once you've submitted a certain number of farmer points. So keep "
        "going! ",
        {"OK"});
    save("alert");
    EXPECT_GT(brightness(at(30, 240)), 600);  // the newest alert's panel, left of its text
}

TEST_P(ScreensTest, InfoWindow) {
    auto w = ui().newWindow("Chef", 10, 10, 300, 460);
    // Everything in the window is placed by fractions of its inner size, so the layout follows
    // whatever room the theme's frame leaves.
    auto inner = w->innerSize();
    auto info = display().newText(
        w->content(), "A chef who cooks for the whole dojo. His broth makes every student stronger.",
        engine::TextStyle{"system", 12, inner.width * 0.9});
    info->color = engine::black;
    info->anchorY = 0;
    info->x = inner.width / 2;
    auto pic = display().newRect(w->content(), 150, 137, engine::Color{0.5, 0.35, 0.3});
    pic->x = inner.width / 2, pic->y = inner.height / 2;
    auto stats =
        display().newText(w->content(), "Base PPS: 0.5, Base price: 100, increase PPS of all by 1%",
                          engine::TextStyle{"system", 11, inner.width * 0.9, engine::TextAlign::Center});
    stats->color = engine::black;
    stats->anchorY = 0;
    stats->x = inner.width / 2, stats->y = inner.height * 0.85;
    save("window");
    EXPECT_LT(brightness(at(40, 25)), 300);   // the dark title strip
    EXPECT_GT(brightness(at(40, 420)), 600);  // the light inside
}

TEST_P(ScreensTest, UsernameWindowWhileTyping) {
    auto w = ui().newWindow("Send to KVG", 10, 60, 300, 300);
    auto inner = w->innerSize();
    auto text =
        display().newText(w->content(),
                          "Enter a KVG username below, and you can send your points to that character. Sent "
                          "points will automatically be converted to popularity points on KVG, which can be "
                          "used to purchase special items.",
                          engine::TextStyle{"system", 12, inner.width, engine::TextAlign::Center});
    text->color = engine::black;
    text->anchorY = 0;
    text->x = inner.width / 2;
    auto input =
        ui().newTextInput(w->content(), (inner.width - 200) / 2, inner.height - 60, 200, 36, "Username",
                          "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm1234567890_-",
                          "Tap screen to finish text input.");
    // (100, 18) is the middle of the 200 x 36 field. It is converted to content units because the
    // field sits inside the window.
    auto field = input->view()->localToContent({100, 18});
    platform_->tap(field.x, field.y);
    // The tap comes first because typed text goes to the field being edited. Each character of
    // "_ninja" is in the list of allowed ones above.
    ui().textTyped("_ninja");
    save("textinput");
    // Still editing after the save, so the picture shows the field as it looks during typing.
    EXPECT_TRUE(input->editing());
}

TEST_P(ScreensTest, ShopListWhileScrolling) {
    auto& d = display();
    auto bar = ui().newIconBar(d.sceneLayer(), 0, 45, 320, 60,
                               {"graphics/menuStar.png", "graphics/menuPeople.png", "graphics/menuFlask.png",
                                "graphics/menuSettings.png"},
                               [](int) {});
    // The list starts at 105, right where the icon bar ends (45 + 60), and reaches 3 units past
    // the screen on both sides.
    auto list = ui().newList(d.sceneLayer(), -3, 105, 326, 373, 67);
    // Eight rows of 67 make 536, more than the list's 373, so there are 163 units left to scroll.
    list->setRows(shopRows(8));
    // x = 120 lies in the second of the four 80-wide strips, hence the 2 expected at the end.
    platform_->tap(120, 70);
    save("list");
    platform_->touch(TouchPhase::Began, 160, 400);
    // Drags up by 90, within the 163 available. The finger stays down while the picture is saved,
    // since the scroll bar is checked during the movement.
    platform_->touch(TouchPhase::Moved, 160, 310);
    save("list-scrolling");
    EXPECT_TRUE(list->scrollBarShown());
    platform_->touch(TouchPhase::Ended, 160, 310);
    // Dragging the list must not change the icon chosen before it.
    EXPECT_EQ(bar->selected(), 2);
}

// Draws the title picture with a bar at 0.6 below it; apart from the value, the result is judged
// by eye from the saved picture.
TEST_P(ScreensTest, LoadingBar) {
    auto& d = display();
    auto title = d.newImage(d.sceneLayer(), "graphics/title.png", 280, 136);
    title->x = 160, title->y = 240;
    auto bar = ui().newProgressBar(d.sceneLayer(), 35, 430, 250);
    bar->setValue(0.6);
    save("progress");
    EXPECT_EQ(bar->value(), 0.6);
}

// Runs each test three times: at 1x, at twice the pixels, and with a theme folder that is not
// there, where the widgets have to draw themselves without pictures from it.
INSTANTIATE_TEST_SUITE_P(Looks, ScreensTest,
                         ::testing::Values(Screen{320, 480, "themes/theme_7/", ""},
                                           Screen{640, 960, "themes/theme_7/", "-2x"},
                                           Screen{320, 480, "themes/no_such_theme/", "-plain"}),
                         [](const auto& info) {
                             // GoogleTest does not accept a dash in a test name, so the first
                             // character is skipped: "-2x" becomes "2x". An empty suffix would
                             // give an empty name and becomes "themed".
                             return std::string(info.param.suffix[0] ? info.param.suffix + 1 : "themed");
                         });

}  // namespace
}  // namespace widgets_test
