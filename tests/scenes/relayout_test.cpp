// A screen that changes shape while the game runs (a resized window, a turned phone): everything
// placed against the visible edges is placed again, as in a game started at the new shape, and
// nothing else changes. Also a contact sheet of the main screens at each shape, for people to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/economy.h"
#include "core/game.h"
#include "engine/display.h"
#include "model/scrambled.h"
#include "scenes/mainGame/scene_state.h"
#include "scenes/mainGame/shop.h"
#include "scenes/mainGame/shop_rows.h"
#include "screen_shapes.h"
#include "services/partner.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::GameOptions;

using scenes_test::Shape;
using scenes_test::shapes;

std::string shapeName(const Shape& s) {
    return s.name;
}

struct Bounds {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool empty() const { return right < left; }
};

// The content-space bounds of everything shown under `object`, the full-screen dim layers aside.
void addBounds(const engine::DisplayObject& object, Bounds& b) {
    if (!object.visible || object.name == "dim") return;
    if (auto* group = dynamic_cast<const engine::Group*>(&object)) {
        for (const auto& child : group->children()) addBounds(*child, b);
        return;
    }
    if (object.alpha <= 0 || object.width() <= 0) return;
    for (double fx : {0.0, 1.0})
        for (double fy : {0.0, 1.0}) {
            const auto p = object.localToContent({fx * object.width(), fy * object.height()});
            b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
            b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
        }
}

Bounds boundsOf(const engine::DisplayObject& object) {
    Bounds b;
    addBounds(object, b);
    return b;
}

// Where the elements placed against the visible edges stand, as one comparable text.
std::string placesOf(const scenes::MainGameState& s) {
    std::ostringstream out;
    out.precision(6);
    auto put = [&out](const char* name, const engine::DisplayObject& o) {
        out << name << ' ' << o.x << ' ' << o.y << ' ' << o.xScale << ' ' << o.anchorX << '\n';
    };
    put("navBar", *s.navBar);
    out << "points " << s.pointsLabel->x << ' ' << s.pointsLabel->y << '\n';  // its scale: see below
    put("bonus", *s.bonusLabel);
    put("rage", *s.rageLabel);
    put("pps", *s.ppsLabel);
    put("version", *s.versionLabel);
    put("bar", *s.bottomMenu->view());
    const auto bar = boundsOf(*s.bottomMenu->view());
    out << "barWidth " << bar.right - bar.left << '\n';
    put("list", *s.myList->view());
    out << "scroll " << s.myList->scrollOffset() << '\n';
    for (const auto& row : s.myList->rows()) {
        for (const auto& child : row.content->children()) put("row", *child);
    }
    return out.str();
}

class RelayoutTest : public GameFixture {
  protected:
    void startAt(const Shape& shape) {
        GameOptions o;
        o.pixelWidth = shape.width, o.pixelHeight = shape.height, o.density = shape.density;
        o.capacityWidth = scenes_test::largestShapeWidth, o.capacityHeight = scenes_test::largestShapeHeight;
        startGame(o);
        advance(600);  // the bar has slid in
        closeAlerts();
    }
    double balanceScale() const { return sceneState().pointsLabel->xScale; }
    // The same few steps of play in every game of the comparison.
    void play() {
        core::addPoints(*game, 123456);
        openBand(2);
        sceneState().myList->scrollTo(100);
    }
    void expectInsideVisibleArea(const engine::DisplayObject& o, const std::string& what) {
        const auto& m = platform->display().metrics();
        const Bounds b = boundsOf(o);
        ASSERT_FALSE(b.empty()) << what;
        constexpr double slack = 0.5;
        EXPECT_GE(b.left, m.originX - slack) << what;
        EXPECT_GE(b.top, m.originY - slack) << what;
        EXPECT_LE(b.right, m.originX + m.visibleWidth + slack) << what;
        EXPECT_LE(b.bottom, m.originY + m.visibleHeight + slack) << what;
    }
    // Where it lands, not only that it stays inside: centred on the visible area, on both axes.
    void expectCentred(const engine::DisplayObject& o, const std::string& what) {
        const auto& m = platform->display().metrics();
        const Bounds b = boundsOf(o);
        constexpr double slack = 1;  // placements round to whole points
        EXPECT_NEAR((b.left + b.right) / 2, m.originX + m.visibleWidth / 2, slack) << what;
        EXPECT_NEAR((b.top + b.bottom) / 2, m.originY + m.visibleHeight / 2, slack) << what;
    }
    // 10 points inside the visible left and right edges, as a dialog is placed.
    void expectTenPointsInside(const engine::DisplayObject& o, const std::string& what) {
        const auto& m = platform->display().metrics();
        const Bounds b = boundsOf(o);
        EXPECT_NEAR(b.left, m.originX + 10, 0.5) << what;
        EXPECT_NEAR(b.right, m.originX + m.visibleWidth - 10, 0.5) << what;
    }
};

TEST_F(RelayoutTest, EveryShapeToTheNextPlacesAsAGameStartedThere) {
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        const Shape& from = shapes[i];
        const Shape& to = shapes[(i + 1) % std::size(shapes)];
        SCOPED_TRACE(shapeName(from) + " -> " + shapeName(to));

        startAt(to);
        play();
        const std::string fresh = placesOf(sceneState());
        const double freshScale = balanceScale();

        startAt(from);
        play();
        const double balanceBefore = balance();
        const double scaleBefore = balanceScale();
        ASSERT_TRUE(platform->resize(to.width, to.height));
        advance(100);
        EXPECT_EQ(placesOf(sceneState()), fresh);
        // The balance only ever shrinks to fit: it keeps a smaller scale from the wider screen.
        // (Its width, and those of the side labels it keeps clear of, were measured at the old
        // screen's pixel size, so allow for hinting.)
        EXPECT_NEAR(balanceScale(), std::min(scaleBefore, freshScale), 0.01);
        EXPECT_EQ(balance(), balanceBefore);
        EXPECT_EQ(sceneState().currentTab, 2);
    }
}

TEST_F(RelayoutTest, ASlideUnderWayEndsWhereItWasGoingOnTheNewScreen) {
    startAt(shapes[0]);
    openBand(2);
    platform->tap(40, 45 + 30);  // the bar's first icon, at its open place: the list slides away
    advance(100);
    ASSERT_TRUE(platform->resize(540, 1170));
    advance(600);
    const auto& m = platform->display().metrics();
    const auto& s = sceneState();
    EXPECT_DOUBLE_EQ(s.bottomMenu->view()->y, 420 - m.originY);
    EXPECT_DOUBLE_EQ(s.myList->view()->y, 480 - m.originY);
    EXPECT_TRUE(s.myList->rows().empty());
}

TEST_F(RelayoutTest, OpenWindowsDialogsAndAlertsStayInsideTheVisibleArea) {
    for (const Shape& to : shapes) {
        SCOPED_TRACE(std::string(shapes[0].name) + " -> " + shapeName(to));
        startAt(shapes[0]);
        auto& ui = platform->ui();
        auto& s = sceneState();
        openBand(2);
        scenes::openInfoWindow(scene(), s.myList->rows().front().dataIndex);
        scenes::showConfirmDialog(*game, "Purchase Item?", "Are you sure you would like to buy this item?",
                                  {{"Yes", scenes::themeIconYes}, {"No", scenes::themeIconNo}}, [](int) {});
        services::openUsernameWindow(*game);
        ui.showAlert("Offline Farming", "Offline farming requires an active internet connection", {"OK"});

        ASSERT_TRUE(platform->resize(to.width, to.height));
        advance(50);
        ASSERT_TRUE(s.infoWindow && s.infoWindow->isOpen());
        expectInsideVisibleArea(*s.infoWindow->view(), "info window");
        expectInsideVisibleArea(*game->partner->usernameWindow->view(), "username window");
        auto& stage = platform->display();
        ASSERT_EQ(stage.modalLayer().children().size(), 3u);  // info window, dialog, username window
        for (const auto& modal : stage.modalLayer().children()) {
            expectInsideVisibleArea(*modal, modal->name);
            expectCentred(*modal, modal->name);
            if (modal->name.starts_with("dialog:")) expectTenPointsInside(*modal, modal->name);
        }
        ASSERT_EQ(stage.alertLayer().children().size(), 1u);
        expectInsideVisibleArea(*stage.alertLayer().children().front(), "alert");
        expectCentred(*stage.alertLayer().children().front(), "alert");
        EXPECT_EQ(ui.openAlerts().size(), 1u);

        // Each still answers its own button.
        EXPECT_TRUE(tapText("OK"));
        EXPECT_TRUE(ui.openAlerts().empty());
        game->partner->usernameWindow->close();
        ASSERT_EQ(stage.modalLayer().children().size(), 2u);
        EXPECT_TRUE(tapText("No"));
        EXPECT_EQ(stage.modalLayer().children().size(), 1u);  // the info window
    }
}

// Screens of the game at every shape, side by side in one picture of the test artefacts.
TEST_F(RelayoutTest, ContactSheetOfTheMainScreensAtEveryShape) {
    constexpr int cellHeight = 360;
    std::vector<std::vector<std::string>> rows;
    for (const Shape& shape : shapes) {
        startAt(shape);
        const std::string name = "sheet_" + shapeName(shape);
        std::vector<std::string> shots;
        core::addPoints(*game, 987654321);
        advance(1500);
        shots.push_back(screenshot(name + "_game"));
        openBand(2);
        shots.push_back(screenshot(name + "_people"));
        scenes::openInfoWindow(scene(), sceneState().myList->rows().front().dataIndex);
        shots.push_back(screenshot(name + "_info"));
        sceneState().infoWindow->close();
        openBand(4);
        shots.push_back(screenshot(name + "_settings"));
        platform->ui().showAlert("Offline Farming", "Offline farming requires an active internet connection",
                                 {"OK"});
        shots.push_back(screenshot(name + "_alert"));
        rows.push_back(shots);
    }

    int sheetWidth = 0;
    for (const auto& shots : rows) {
        int w = 0;
        for (const auto& path : shots) {
            SDL_Surface* s = IMG_Load(path.c_str());
            ASSERT_NE(s, nullptr) << path;
            w += static_cast<int>(std::lround(s->w * double(cellHeight) / s->h)) + 8;
            SDL_FreeSurface(s);
        }
        sheetWidth = std::max(sheetWidth, w);
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, sheetWidth, static_cast<int>(rows.size()) * (cellHeight + 8), 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(sheet, nullptr);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 40, 40));
    int y = 0;
    for (const auto& shots : rows) {
        int x = 0;
        for (const auto& path : shots) {
            SDL_Surface* s = IMG_Load(path.c_str());
            SDL_Rect cell{x, y, static_cast<int>(std::lround(s->w * double(cellHeight) / s->h)), cellHeight};
            SDL_BlitScaled(s, nullptr, sheet, &cell);
            x += cell.w + 8;
            SDL_FreeSurface(s);
        }
        y += cellHeight + 8;
    }
    const std::string& first = rows.front().front();
    const std::string sheetPath = first.substr(0, first.rfind('/')) + "/shapes_contact_sheet.png";
    EXPECT_EQ(IMG_SavePNG(sheet, sheetPath.c_str()), 0);
    SDL_FreeSurface(sheet);
}

}  // namespace
