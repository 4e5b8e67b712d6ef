/*
 * Turns a catalogue entry into what the shop shows of it: a list row, or the info window. Both
 * choose their picture by the owned level. A row's texts and places are fixed when it is built, so
 * the shop makes rows again after a purchase, a transfer change or a new screen shape. The info
 * window is left in the scene state, where MainGame finds it to open it again at a new size.
 */
#include "scenes/mainGame/shop_rows.h"

#include "core/game.h"
#include "model/holdings.h"
#include "model/number_format.h"
#include "model/prices.h"
#include "scenes/mainGame/main_game.h"
#include "scenes/mainGame/pending_transfers.h"

namespace scenes {
namespace {

namespace gd = model::gameData;
using engine::TextStyle;

double ownedLevel(const core::Game& game, const gd::Structure& entry) {
    return model::structureLevel(game.buildings, entry.name);  // 0 when not owned
}

// A row text, drawn smaller where it would reach past `right`: on a tall phone the visible width
// leaves less room beside the info icon than the texts' fixed sizes need.
std::shared_ptr<engine::Text> rowText(core::Game& game, engine::Group& row, const std::string& text,
                                      const TextStyle& style, double left, double top, double right) {
    auto label = game.platform.display().newText(row, text, style);
    label->color = engine::black;
    label->anchorX = 0;
    label->anchorY = 0;
    label->x = left;
    label->y = top;
    const double room = right - left;
    // A text 200 wide with room for 150 is scaled to 0.75 both ways. Being anchored at its top
    // left, it keeps its left edge. The test on `room` keeps the scale from becoming zero or
    // negative.
    if (label->width() > room && room > 0) label->xScale = label->yScale = room / label->width();
    return label;
}

constexpr double textGap = 4;  // between a row's texts and its info icon

}  // namespace

// Shows the catalogue's base figures, whatever level is owned. Strengths and amounts are
// fractions, so 0.25 is printed as 25%. The second effect is optional and adds text only when its
// kind is "buildingBase".
std::string statsLine(const gd::Structure& entry) {
    using model::formatGeneral;
    std::string line;
    if (entry.type == gd::StructureKind::building)
        line = "Base PPS: " + formatGeneral(entry.effect) + ", Base price: " + formatGeneral(entry.base);
    else if (entry.type == gd::StructureKind::buildingBase)
        line = "Base effect: +" + formatGeneral(entry.strength * 100) +
               "%, Base price: " + formatGeneral(entry.base);
    if (entry.secondEffect && entry.secondEffect->kind == "buildingBase")
        line += ", increase PPS of " + entry.secondEffect->target + " by " +
                formatGeneral(entry.secondEffect->amount * 100) + "%";
    return line;
}

toolkit::ListRow buildListRow(MainGame& scene, int index) {
    auto& game = scene.game();
    auto& display = game.platform.display();
    const auto& m = display.metrics();
    const auto& entry = gd::structureAt(index);
    const double level = ownedLevel(game, entry);
    auto row = std::make_shared<engine::Group>();

    // Made first, so it lies behind the texts and the picture. Anchored at its left edge, it spans
    // -20 to 320.
    auto background = display.newImage(*row, "graphics/list-element.png", 340, 67);
    background->anchorX = background->anchorY = 0;
    background->x = -20;

    const double textLeft = 75 + m.originX;
    // Needs the list that createShop makes, as the info icon's place comes from it.
    const double textRight = scene.state().myList->rightIconLeft() - textGap;
    rowText(game, *row, entry.name, TextStyle{"system", 15}, textLeft, 10, textRight);
    const std::string description =
        entry.name == "Send Points" ? sendPointsRowText(game, entry.description) : entry.description;
    // The wrapping width shrinks by as much as the left edge moves: with originX at 20 the text
    // starts at 95 and wraps at 200, so its box still ends at 295.
    rowText(game, *row, description, TextStyle{"system", 10, 220 - m.originX}, textLeft, 30, textRight);
    // Settings rows have neither price nor level, so they go without the third line.
    if (entry.purchasable()) {
        const std::string price = model::formatGeneral(model::structurePrice(game.buildings, index));
        rowText(game, *row, "Price: " + price + ", Owned: " + model::formatGeneral(level),
                TextStyle{"system", 10}, textLeft, 45, textRight);
    }

    const auto picture = gd::listRowImage(entry, level);
    auto image = display.newImage(*row, picture.file, picture.size.width, picture.size.height);
    image->anchorX = entry.xAnchor;
    image->anchorY = entry.yAnchor;
    // Measured from the visible left edge, as the texts are: picture and texts keep apart on
    // every shape as they do on the 2:3 one.
    image->x = 30 + m.originX;
    image->y = 33;

    // `index` is what rowDataIndex later reads to get from a tapped row to its entry. Only rows
    // that can be bought carry the info icon.
    return {row, index, 0, entry.purchasable() ? themeIconInfo : 0};
}

void openInfoWindow(MainGame& scene, int index) {
    auto& game = scene.game();
    auto& display = game.platform.display();
    const auto& m = display.metrics();
    const auto& entry = gd::structureAt(index);
    // The margin is 10 on each side, hence 20 off the width and the height.
    auto window = game.platform.ui().newWindow(entry.name, 10 + m.originX, 10 + m.originY,
                                               m.visibleWidth - 20, m.visibleHeight - 20);
    auto& content = window->content();
    const auto inner = window->innerSize();

    const auto picture = gd::infoWindowImage(entry, ownedLevel(game, entry));
    auto image = display.newImage(content, picture.file, picture.size.width, picture.size.height);
    image->x = inner.width / 2;
    image->y = inner.height / 2;

    // At 0.9 of the inner width and centred, the text leaves 5% free on either side. It hangs from
    // the top edge, with the picture in the middle.
    auto info = display.newText(content, entry.info, TextStyle{"system", 12, inner.width * 0.9});
    info->color = engine::black;
    info->anchorY = 0;
    info->x = inner.width / 2;
    info->y = 0;

    auto stats = display.newText(content, statsLine(entry),
                                 TextStyle{"system", 11, inner.width * 0.9, engine::TextAlign::Center});
    stats->color = engine::black;
    stats->anchorY = 0;
    stats->x = inner.width / 2;
    // An inner height of 400 puts the figures at 340, leaving them the lowest 60.
    stats->y = inner.height * 0.85;

    // MainGame::placeAgain needs both: the window to see whether it is open, the index to show the
    // same entry again.
    scene.state().infoWindow = window;
    scene.state().infoIndex = index;
}

}  // namespace scenes
