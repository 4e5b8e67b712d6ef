// The game's screens on the shapes of common phones and tablets: no two header labels collide, the
// shop's rows and the info window stay inside what the screen shows. Every check runs over one
// table of window sizes: a shape added to `shapes` is covered by all of them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <span>

#include "core/economy.h"
#include "engine/sdl/sdl_renderer.h"
#include "model/game_data.h"
#include "model/holdings.h"
#include "scenes/mainGame/scene_state.h"
#include "scenes/mainGame/shop.h"
#include "scenes/mainGame/shop_rows.h"
#include "screen_shapes.h"
#include "services/invites.h"
#include "services/partner.h"
#include "services/partner_protocol.h"
#include "support/game_fixture.h"

namespace {

namespace gd = model::gameData;
using testing_support::findNamed;
using testing_support::GameFixture;

using scenes_test::Shape;
using scenes_test::shapes;

struct Box {
    double left, top, right, bottom;
};

// An object's bounds in content points, as drawn (scale and anchor included).
Box contentBox(const engine::DisplayObject& o) {
    if (auto* group = dynamic_cast<const engine::Group*>(&o)) {
        Box all{1e9, 1e9, -1e9, -1e9};
        for (const auto& child : group->children()) {
            const Box b = contentBox(*child);
            all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
                   std::max(all.bottom, b.bottom)};
        }
        return all;
    }
    const auto a = o.localToContent({0, 0});
    const auto c = o.localToContent({o.width(), o.height()});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// The part of a picture's box that its texels fill (the outline the renderer knows), in content
// points: a figure's transparent margin may lie under a text, its drawing may not.
Box drawnBox(const engine::Image& image) {
    const auto outline = image.texture ? image.texture->outline() : std::span<const engine::Point>{};
    if (outline.empty()) return contentBox(image);
    Box all{1e9, 1e9, -1e9, -1e9};
    for (const auto& f : outline) {
        const auto p = image.localToContent({f.x * image.width(), f.y * image.height()});
        all = {std::min(all.left, p.x), std::min(all.top, p.y), std::max(all.right, p.x),
               std::max(all.bottom, p.y)};
    }
    return all;
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string describe(const Box& b) {
    return "[" + std::to_string(b.left) + ", " + std::to_string(b.right) + "] x [" + std::to_string(b.top) +
           ", " + std::to_string(b.bottom) + "]";
}

class ScreenShapes : public GameFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        startGameAt(GetParam().width, GetParam().height, "Desktop", GetParam().density);
        advance(1500);  // fades done, the bar has slid in
    }
    scenes::MainGameState& state() { return sceneState(); }
    const engine::ScreenMetrics& metrics() { return platform->display().metrics(); }
    double visibleLeft() { return metrics().originX; }
    double visibleRight() { return engine::contentWidth - metrics().originX; }
    void expectInsideVisibleWidth(const Box& b, const std::string& what) {
        EXPECT_GE(b.left, visibleLeft() - 1e-9) << what << " " << describe(b);
        EXPECT_LE(b.right, visibleRight() + 1e-9) << what << " " << describe(b);
    }
    // The balance (or the title) clear of the four labels beside it, all on screen.
    void expectHeaderClear() {
        const auto& s = state();
        const Box middle = contentBox(*s.pointsLabel);
        expectInsideVisibleWidth(middle, s.pointsLabel->text());
        for (const auto* side :
             {s.bonusLabel.get(), s.rageLabel.get(), s.ppsLabel.get(), s.versionLabel.get()}) {
            const Box box = contentBox(*side);
            expectInsideVisibleWidth(box, side->text());
            EXPECT_FALSE(overlap(middle, box)) << '"' << s.pointsLabel->text() << "\" " << describe(middle)
                                               << " overlaps \"" << side->text() << "\" " << describe(box);
        }
    }
    void setBalanceTo(double plain) { core::addPoints(*game, plain - balance()); }
};

TEST_P(ScreenShapes, TitleStandsClearOfTheSideLabels) {
    ASSERT_EQ(state().pointsLabel->text(), "KENZULI");
    expectHeaderClear();
}

TEST_P(ScreenShapes, BalancesOfOneToFifteenDigitsStandClearOfTheSideLabels) {
    for (int digits = 1; digits <= 15; ++digits) {
        setBalanceTo(std::pow(10.0, digits) - 1);  // all nines: the widest balance of its length
        ASSERT_EQ(state().pointsLabel->text().size(), static_cast<std::size_t>(digits + 3));
        SCOPED_TRACE(state().pointsLabel->text());
        expectHeaderClear();
    }
}

TEST_P(ScreenShapes, BalanceMakesRoomForAGrownPointsPerSecondLabel) {
    for (const char* name :
         {"Student", "Chef", "Teacher", "Ninja", "Assassin", "Ronin", "Kunoichi", "Grand Master"})
        model::setStructureLevel(game->buildings, name, 150);
    core::recalculatePPS(*game);
    ASSERT_GE(state().ppsLabel->text().size(), 11u) << state().ppsLabel->text();
    setBalanceTo(123456789012.5);
    advance(300);  // a few ticks add the income
    expectHeaderClear();
}

TEST_P(ScreenShapes, RowTextsPicturesAndInfoIconsKeepApartInsideTheVisibleWidth) {
    for (int icon : {2, 3, 4}) {
        openBand(icon);
        const auto& list = *state().myList;
        for (std::size_t i = 0; i < list.rows().size(); ++i) {
            const auto& row = list.rows()[i];
            const auto& entry = gd::structureAt(row.dataIndex);
            SCOPED_TRACE(entry.name);
            std::vector<std::pair<std::string, Box>> parts;
            for (const auto& child : row.content->children())
                if (auto text = std::dynamic_pointer_cast<engine::Text>(child))
                    parts.emplace_back(text->text(), contentBox(*text));
            if (auto info = list.rightIcon(static_cast<int>(i) + 1))
                parts.emplace_back("info icon", contentBox(*info));
            // The row's own picture: the last picture of the row (the first is its background).
            std::shared_ptr<engine::Image> picture;
            for (const auto& child : row.content->children())
                if (auto image = std::dynamic_pointer_cast<engine::Image>(child)) picture = image;
            ASSERT_TRUE(picture && picture->path != "graphics/list-element.png");
            EXPECT_EQ(parts.size(), entry.purchasable() ? 4u : 2u) << "name, description, price line, icon";
            parts.emplace_back("picture " + picture->path, drawnBox(*picture));
            for (std::size_t a = 0; a < parts.size(); ++a) {
                // A figure may reach past the visible left edge (the Assassin's blade); nothing else may.
                if (a + 1 < parts.size()) expectInsideVisibleWidth(parts[a].second, parts[a].first);
                for (std::size_t b = a + 1; b < parts.size(); ++b)
                    EXPECT_FALSE(overlap(parts[a].second, parts[b].second))
                        << '"' << parts[a].first << "\" " << describe(parts[a].second) << " overlaps \""
                        << parts[b].first << "\" " << describe(parts[b].second);
            }
        }
    }
}

TEST_P(ScreenShapes, TapOnTheInfoIconOpensTheInfoWindow) {
    openBand(2);
    const auto icon = state().myList->rightIcon(1);
    ASSERT_TRUE(icon);
    const Box box = contentBox(*icon);
    ASSERT_LT((box.left + box.right) / 2, visibleRight()) << "the player cannot reach it";
    platform->tap((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    ASSERT_TRUE(state().infoWindow && state().infoWindow->isOpen());
    EXPECT_EQ(state().infoWindow->view()->name, "window:Student");
}

TEST_P(ScreenShapes, InfoWindowTitlesLeaveRoomForTheCloseButton) {
    constexpr double gap = 4;  // a title that ends closer than this seems to run into the button
    for (int index = 1; index <= gd::structureCount(); ++index) {
        if (!gd::structureAt(index).purchasable()) continue;
        SCOPED_TRACE(gd::structureAt(index).name);
        scenes::openInfoWindow(scene(), index);
        const auto& view = *state().infoWindow->view();
        const auto title = findNamed(view, "title"), close = findNamed(view, "closeButton");
        ASSERT_TRUE(title && close);
        const Box t = contentBox(*title), c = contentBox(*close);
        EXPECT_LE(t.right + gap, c.left) << "title " << describe(t) << ", close button " << describe(c);
        expectInsideVisibleWidth(t, "title");
        state().infoWindow->close();
    }
}

TEST_P(ScreenShapes, TheTypingHintLeavesTheUsernameWindowsTextClear) {
    services::openUsernameWindow(*game);
    auto& window = *game->partner->usernameWindow;
    auto& input = *game->partner->inputName;
    const auto c = input.view()->localToContent({30, 18});
    platform->tap(c.x, c.y);
    ASSERT_TRUE(input.editing());
    const auto hint = findNamed(*input.view(), "hint");
    ASSERT_TRUE(hint);
    const Box hintBox = contentBox(*hint);
    for (const auto& child : window.content().children())
        if (auto text = std::dynamic_pointer_cast<engine::Text>(child)) {
            const Box textBox = contentBox(*text);
            EXPECT_FALSE(overlap(hintBox, textBox))
                << "hint " << describe(hintBox) << ", text " << describe(textBox);
        }
    expectInsideVisibleWidth(contentBox(*window.view()->children().back()), "the window");
}

TEST_P(ScreenShapes, FriendNamesStayClearOfTheirCheckBoxes) {
    services::onFacebookRow(*game);
    advance(50);  // the login answers, the invite window opens
    const auto window =
        std::dynamic_pointer_cast<engine::Group>(findNamed(platform->display().modalLayer(), "InviteWindow"));
    ASSERT_TRUE(window);
    std::vector<Box> names, boxes;
    std::function<void(const engine::Group&)> walk = [&](const engine::Group& g) {
        for (const auto& child : g.children()) {
            if (auto text = std::dynamic_pointer_cast<engine::Text>(child); text && text->style().size == 14)
                names.push_back(contentBox(*text));
            if (child->name == "skin:checkOff") boxes.push_back(contentBox(*child));
            if (auto sub = std::dynamic_pointer_cast<engine::Group>(child)) walk(*sub);
        }
    };
    walk(*window);
    ASSERT_EQ(names.size(), 5u);
    ASSERT_EQ(boxes.size(), 5u);
    for (const Box& name : names)
        for (const Box& box : boxes)
            EXPECT_FALSE(overlap(name, box)) << describe(name) << " under " << describe(box);
}

TEST_P(ScreenShapes, NoFrameCornerShowsBesideTheRowsUnderTheBar) {
    openBand(2);
    platform->render();
    const auto& m = metrics();
    const auto& list = *state().myList->view();
    // The rows' pictures end 3 points short of the panel's right edge; the panel shows there.
    const double rowsRight = list.x + 340 - 20;
    int framed = 0;
    for (double y = list.y; y < list.y + 8; y += 0.5)
        for (double x = rowsRight; x < visibleRight(); x += 0.5) {
            const auto p = platform->pixel(static_cast<int>((x - m.originX) * m.scale),
                                           static_cast<int>((y - m.originY) * m.scale));
            framed += p.r + p.g + p.b < 690;
        }
    EXPECT_EQ(framed, 0) << "pixels of a frame beside the rows' top right";
}
// A transfer under way says what it sends under the header bar, inside the visible width and clear
// of the header: with the longest name and a fifteen-digit amount, and a usual one at full size.
TEST_P(ScreenShapes, APendingTransferLineStandsInsideTheScreenUnderTheHeader) {
    struct Case {
        const char* what;
        double balance;
        const char* name;
        bool fullSize;
    };
    const Case cases[] = {
        {"usual", 4, "Kage", true},
        {"longest", 987654321098765, "Kage_Maru-7_Kage_Maru-7_Kage_Mar", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setBalanceTo(c.balance);
        const std::string amount = services::pointsText(balance());  // as the scrambled form holds it
        services::sendPointsToPartner(*game, c.name);
        const auto& line = state().pendingLabel;
        ASSERT_TRUE(line && line->visible);
        EXPECT_EQ(line->text(), "Sending " + amount + " to " + c.name + "\u2026");
        const Box box = contentBox(*line);
        expectInsideVisibleWidth(box, line->text());
        EXPECT_GE(box.top, contentBox(*state().navBar).bottom) << describe(box);
        if (c.fullSize) {
            EXPECT_EQ(line->yScale, 1);
        }
        closeAlerts();
        screenshot(std::string("shape_") + GetParam().name + "_pending_transfer_" + c.what);
        // The next one waits behind the first: the line adds them up.
        game->partner->transfersUnderWay.clear();
    }
}

// Screenshots to look at: the header with a long balance, and the people band.
TEST_P(ScreenShapes, Screenshots) {
    setBalanceTo(123456789.25);
    screenshot(std::string("shape_") + GetParam().name + "_header");
    setBalanceTo(987654321098765);
    screenshot(std::string("shape_") + GetParam().name + "_header_15_digits");
    openBand(3);
    screenshot(std::string("shape_") + GetParam().name + "_flask");
    openBand(2);
    screenshot(std::string("shape_") + GetParam().name + "_people");
    const double listTop = state().myList->view()->y;
    platform->drag(160, listTop + 200, 160, listTop + 160, 4);  // the first row half over the top
    screenshot(std::string("shape_") + GetParam().name + "_people_dragged");
    platform->drag(160, listTop + 160, 160, listTop + 200, 4);
    scenes::openInfoWindow(scene(), *gd::positionOf("Golden Shuriken"));
    screenshot(std::string("shape_") + GetParam().name + "_info");
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapes, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
