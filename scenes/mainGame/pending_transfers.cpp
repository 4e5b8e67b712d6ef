#include "scenes/mainGame/pending_transfers.h"

#include "core/game.h"
#include "scenes/mainGame/layout.h"
#include "scenes/mainGame/main_game.h"
#include "scenes/mainGame/shop.h"
#include "services/partner.h"

namespace scenes {
namespace {

// The header's own font has no "…"; the system font has.
constexpr double textSize = 12;
// Under the header bar: between the side labels under the balance a tall phone leaves too little
// room. A band of the shop, when open, covers it; the "Send Points" row then says the same.
constexpr double lineY = 54 + 12;
constexpr double sideMargin = 10;
constexpr int settingsTab = 4;  // the bar's icon of the settings band
constexpr double backingAlpha = 0.9, backingPadding = 6;

// The settings band shows the line in the "Send Points" row: made again, scrolled as it was. Not
// at once: the change may come from a tap on that very row, whose list must not go under it.
void refreshSettingsBand(MainGame& scene) {
    scene.game().platform.timers().after(0, [&scene] {
        auto& s = scene.state();
        if (s.currentTab != settingsTab || !s.myList || s.myList->rows().empty()) return;
        const double offset = s.myList->scrollOffset();
        showStructureList(scene, settingsTab);
        s.myList->scrollTo(offset);
    });
}

}  // namespace

void showPendingTransfers(MainGame& scene) {
    auto& s = scene.state();
    if (!s.view) return;  // before the scene is built: it shows the line once it is
    const std::string text = services::pendingTransfersText(scene.game());
    auto& display = scene.game().platform.display();
    if (!s.pendingLine) {
        if (text.empty()) return;
        s.pendingLine = display.newGroup(*s.view);
        s.pendingLine->name = "PendingTransfers";
        // Falling stars pass behind the line: a dark strip keeps it readable over them.
        s.pendingBacking = display.newRect(*s.pendingLine, 1, 1, engine::black);
        s.pendingBacking->alpha = backingAlpha;
        s.pendingLabel = display.newText(*s.pendingLine, "", engine::TextStyle{"system", textSize});
        s.pendingLabel->color = engine::white;
        display.onLayoutChange(s.pendingLine, [&scene] { placePendingTransfers(scene); });
    }
    s.pendingLabel->setText(text);
    s.pendingLine->visible = s.pendingLabel->visible = !text.empty();
    placePendingTransfers(scene);
    raiseOverlays(scene);
    refreshSettingsBand(scene);
}

void placePendingTransfers(MainGame& scene) {
    auto& s = scene.state();
    if (!s.pendingLine) return;
    const auto& m = scene.game().platform.display().metrics();
    const double room = m.visibleWidth - 2 * sideMargin;
    auto& label = *s.pendingLabel;
    label.xScale = label.yScale = label.width() > room ? room / label.width() : 1;
    label.x = 160;
    label.y = lineY + m.originY;
    s.pendingBacking->setSize(label.scaledWidth() + 2 * backingPadding,
                              label.scaledHeight() + backingPadding);
    s.pendingBacking->x = label.x;
    s.pendingBacking->y = label.y;
}

std::string sendPointsRowText(const core::Game& game, const std::string& description) {
    const std::string pending = services::pendingTransfersText(game);
    return pending.empty() ? description : pending;
}

}  // namespace scenes
