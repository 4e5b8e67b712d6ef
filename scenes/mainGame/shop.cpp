/*
 * Drives the shop from an icon press to a purchase. The icon picks a band of the catalogue, whose
 * entries become rows; a tapped row leads back to its entry, which either runs a settings action
 * or passes the price and level checks to a confirmation and `buy`. `currentTab` is shared by all
 * of this: 1 is closed, 2 to 4 an open band, and delayed callbacks read it again before they act.
 * Places are worked out from the display metrics at each use, since the screen can change shape.
 */
#include "scenes/mainGame/shop.h"

#include "core/economy.h"
#include "core/game.h"
#include "core/global_functions.h"
#include "model/game_data.h"
#include "model/holdings.h"
#include "model/number_format.h"
#include "model/prices.h"
#include "model/scrambled.h"
#include "persistence/keep_progress.h"
#include "persistence/save_load.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/main_game.h"
#include "scenes/mainGame/settings.h"
#include "scenes/mainGame/shop_rows.h"

namespace scenes {
namespace {

namespace gd = model::gameData;
using toolkit::ButtonSpec;

constexpr double listWidth = 326, listHeight = 373;
// These fit together: 45 plus the bar's height of 60 is 105, where the list starts, and 105 + 373
// ends at 478.
constexpr double listOpenTop = 105, barOpenTop = 45;
constexpr double slideMs = 300, slideDelayMs = 250;

// The visible bottom edge is 480 - originY and the bar is 60 high. With originY at -44 the bar
// rests at 464 and ends at 524, the bottom of that taller screen.
double barRestTop(core::Game& game) {
    return 420 - game.platform.display().metrics().originY;
}

// Open, the bar sits just under the header and the list under the bar, down to 2 points above the
// visible bottom edge; on a screen that cuts the top and the bottom (3:4, a turned phone) both
// follow the header down, where the bar would otherwise hide behind it.
double barOpenTopOn(core::Game& game) {
    return barOpenTop + game.platform.display().metrics().originY;
}
double listOpenTopOn(core::Game& game) {
    return listOpenTop + game.platform.display().metrics().originY;
}
double listHeightOn(core::Game& game) {
    // Takes off originY twice, once for the lowered top and once for the raised bottom. With
    // originY at 20 the list starts at 125, is 333 high and ends at 458, 2 above the visible edge
    // at 460.
    return listHeight - 2 * game.platform.display().metrics().originY;
}

// Callers keep the returned id in the scene state, so that placeShop can cancel a slide that is
// under way.
engine::TweenId slideTo(core::Game& game, const std::shared_ptr<engine::Group>& view, double top,
                        std::function<void()> done = {}) {
    return game.platform.tweens().to(view, {.y = top}, slideMs, std::move(done));
}

// The visible bottom edge itself, so the closed list lies wholly below the screen: 524 with
// originY at -44.
double listClosedTop(core::Game& game) {
    return 480 - game.platform.display().metrics().originY;
}

void tellOnly(core::Game& game, const std::string& title, const std::string& text) {
    showConfirmDialog(game, title, text, {{"Okay", 0}}, [&game](int) { core::buttonRelease(game); });
}

// `price` is the one the confirmation showed, so the charge is the amount agreed to.
void buy(MainGame& scene, int index, double price) {
    auto& game = scene.game();
    const auto& entry = gd::structureAt(index);
    core::addPoints(game, -price);
    // The holdings change before anything below, because the star's picture, the new rows and the
    // PPS depend on the levels. A first purchase sets level 1, a later one raises it.
    if (model::ownsStructure(game.buildings, entry.name))
        model::raiseStructureLevel(game.buildings, entry.name);
    else
        model::setStructureLevel(game.buildings, entry.name, 1);
    if (entry.name == "Star") buildBigStar(scene);
    clearStructureList(scene);
    showStructureList(scene, scene.state().currentTab);
    core::recalculatePPS(game);
    persistence::saveGame(game);
    persistence::keepProgress(game);
}

// Rows count from 1, the vector from 0: with five rows, row 5 reads rows[4]. Row 0 or 6 gives 0,
// which callers take as "no entry".
int rowDataIndex(const MainGame& scene, int row) {
    const auto& rows = scene.state().myList->rows();
    if (row < 1 || row > static_cast<int>(rows.size())) return 0;
    return rows[row - 1].dataIndex;
}

}  // namespace

void showConfirmDialog(core::Game& game, const std::string& title, const std::string& text,
                       const std::vector<ButtonSpec>& buttons, std::function<void(int)> onRelease) {
    const auto& m = game.platform.display().metrics();
    game.platform.ui().showConfirm(title, text, buttons, 10 + m.originX, m.visibleWidth - 20, game.GUIScale,
                                   std::move(onRelease));
}

void createShop(MainGame& scene) {
    auto& game = scene.game();
    auto& s = scene.state();
    auto& ui = game.platform.ui();
    const auto& m = game.platform.display().metrics();
    // Bar and list start at 480. That exact value later marks an element that has not moved yet:
    // placeShop tests it on the list, repairBottomMenu on the bar.
    s.bottomMenu = ui.newIconBar(*s.view, m.originX, 480, m.visibleWidth, bottomMenuHeight,
                                 {"graphics/menuStar.png", "graphics/menuPeople.png",
                                  "graphics/menuFlask.png", "graphics/menuSettings.png"},
                                 [&scene](int icon) { bottomMenuPress(scene, icon); });
    s.myList = ui.newList(*s.view, 160 - listWidth / 2, 480, listWidth, listHeightOn(game), listRowHeight);
    s.myList->onSelect = [&scene](int row) { onListSelect(scene, row); };
    s.myList->onIconTap = [&scene](int row) { showStructureInfo(scene, row); };
    s.barSlide = game.platform.tweens().to(s.bottomMenu->view(), {.y = barRestTop(game)}, 500);
}

void placeShop(MainGame& scene) {
    auto& game = scene.game();
    auto& s = scene.state();
    if (!s.bottomMenu || !s.myList) return;
    const auto& m = game.platform.display().metrics();
    s.bottomMenu->setFrame(m.originX, m.visibleWidth);
    s.myList->setHeight(listHeightOn(game));
    // A slide under way was aimed at the old screen's edges: it ends now, where it was going.
    auto& tweens = game.platform.tweens();
    tweens.cancel(s.barSlide);
    tweens.cancel(s.listSlide);
    auto& list = *s.myList->view();
    // `currentTab` changes at the press, ahead of any slide, so it tells where a cancelled slide
    // was going. A timer from bottomMenuPress that is still waiting will slide to the same places.
    if (s.currentTab == 1) {
        s.bottomMenu->view()->y = barRestTop(game);
        if (list.y != 480) list.y = listClosedTop(game);  // below the screen until first opened
        // The closing slide empties the list when it ends; as that slide was cancelled, it is done
        // here. With no rows left, the rebuilding below is skipped.
        clearStructureList(scene);
    } else {
        s.bottomMenu->view()->y = barOpenTopOn(game);
        list.y = listOpenTopOn(game);
    }
    // The rows hold places measured from the visible edges: they are made again, scrolled as before.
    if (!s.myList->rows().empty()) {
        // Read before showStructureList, which clears the rows.
        const double offset = s.myList->scrollOffset();
        showStructureList(scene, s.currentTab);
        s.myList->scrollTo(offset);
    }
}

void bottomMenuPress(MainGame& scene, int icon) {
    auto& game = scene.game();
    auto& s = scene.state();
    core::buttonRelease(game);
    s.currentTab = icon;
    // A slide that ends after another icon was pressed must not undo that press: the list is emptied,
    // and slid up, only while its own icon is still the current one.
    if (icon == 1) {
        s.listSlide = slideTo(game, s.myList->view(), listClosedTop(game), [&scene] {
            if (scene.state().currentTab == 1) clearStructureList(scene);
        });
        s.barSlide = slideTo(game, s.bottomMenu->view(), barRestTop(game));
    } else {
        // The rows are filled in now, while the list is still closed; the slide follows after the
        // delay.
        showStructureList(scene, icon);
        game.platform.timers().after(slideDelayMs, [&game, &state = s] {
            // Icon 2 and then icon 1 within 250 ms: the timer of the first press finds 1 here and
            // leaves the shop closed. Icon 2 and then 3: both timers slide to the same open
            // places, with the rows of band 3 in the list.
            if (state.currentTab == 1) return;
            state.listSlide = slideTo(game, state.myList->view(), listOpenTopOn(game));
            state.barSlide = slideTo(game, state.bottomMenu->view(), barOpenTopOn(game));
        });
    }
    raiseOverlays(scene);
}

bool showStructureList(MainGame& scene, int icon) {
    clearStructureList(scene);
    // The settings band reaches to position 30; the catalogue ends before it.
    constexpr int settingsBandEnd = 30;
    // The settings band stands unless the icon is 2 or 3.
    int first = gd::settingsBandFirst, last = settingsBandEnd;
    if (icon == 2) first = gd::peopleBandFirst, last = gd::peopleBandLast;
    if (icon == 3) first = gd::flaskBandFirst, last = gd::flaskBandLast;
    std::vector<toolkit::ListRow> rows;
    // The second test stops at the catalogue's end: if it had 27 entries, the settings band would
    // end at 27 instead of 30.
    for (int index = first; index <= last && index <= gd::structureCount(); ++index)
        rows.push_back(buildListRow(scene, index));
    scene.state().myList->setRows(std::move(rows));
    return true;
}

// Does nothing before createShop has made the list.
void clearStructureList(MainGame& scene) {
    if (auto& list = scene.state().myList) list->clearRows();
}

void showStructureInfo(MainGame& scene, int row) {
    const int index = rowDataIndex(scene, row);
    if (index == 0) return;
    openInfoWindow(scene, index);
}

void onListSelect(MainGame& scene, int row) {
    auto& game = scene.game();
    const int index = rowDataIndex(scene, row);
    if (index == 0) return;
    const auto& entry = gd::structureAt(index);
    core::buttonRelease(game);
    // A tap on any row with an entry drops the marker that suspending sets, even if nothing is
    // bought.
    game.runningOffline.reset();
    if (!entry.purchasable()) {
        onSettingRow(scene, entry.name);
        return;
    }
    // Worked out once, then used for the check, the messages and the charge.
    const double price = model::structurePrice(game.buildings, index);
    // A balance equal to the price is enough: 100 points buy at 100. This check comes before the
    // level check, so an entry at its limit still reports missing points first.
    if (price > model::decodeValue(game.points)) {
        tellOnly(game, "Not Enough Points",
                 "You need " + model::formatGeneral(price) + " points to buy this. Come back later.");
        return;
    }
    const bool owned = model::ownsStructure(game.buildings, entry.name);
    const double level = model::structureLevel(game.buildings, entry.name);
    if (!model::canBuyAnotherLevel(entry, owned, level)) {
        tellOnly(game, "No Upgrades Available", "You can not upgrade this further. Come back later.");
        return;
    }
    showConfirmDialog(
        game, "Purchase Item?",
        "Are you sure you would like to buy this item for " + model::formatGeneral(price) + " points?",
        {{"Yes", themeIconYes}, {"No", themeIconNo}}, [&scene, index, price](int button) {
            core::buttonRelease(scene.game());
            if (button != 2) buy(scene, index, price);
        });
}

void repairBottomMenu(MainGame& scene) {
    auto& bar = scene.state().bottomMenu;
    // A bar that its slide has already moved off 480 is left alone.
    if (bar && bar->view()->y == 480) bar->view()->y = barRestTop(scene.game());
}

}  // namespace scenes
