#include "scenes/mainGame/header_labels.h"

#include <algorithm>

#include "core/game.h"
#include "model/labels.h"
#include "model/number_format.h"
#include "scenes/mainGame/scene_state.h"

namespace scenes {
namespace {

// The widest the balance may be drawn, centred where it is, and still stand clear of the labels
// beside it: twice the distance to the nearer one. On a tall phone the side labels move in with the
// visible edges, so the screen's width alone leaves the balance over them.
double balanceRoom(const MainGameState& s, double visibleWidth) {
    double left = -1e9, right = 1e9;
    for (const auto* side : {s.bonusLabel.get(), s.rageLabel.get()})
        if (side) left = std::max(left, side->localToContent({side->width(), 0}).x);
    for (const auto* side : {s.versionLabel.get(), s.ppsLabel.get()})
        if (side) right = std::min(right, side->localToContent({0, 0}).x);
    const double centre = s.pointsLabel->x;
    // However wide a side label grows, the balance keeps a readable size: it never grows back.
    return std::max(2 * std::min(centre - left, right - centre), visibleWidth / 3);
}

}  // namespace

void setHeaderLabelHooks(core::Game& game) {
    game.balanceChanged = [&game] { redrawBalanceLabel(game); };
    game.ppsChanged = [&game] { redrawPpsLabel(game); };
}

void redrawBalanceLabel(core::Game& game) {
    auto& label = mainGameState(game).pointsLabel;
    if (!label) return;
    label->setText(model::balanceLabelText(game.points));
    fitBalanceLabel(game);
}

void fitBalanceLabel(core::Game& game) {
    auto& label = mainGameState(game).pointsLabel;
    if (!label) return;
    const double visibleWidth = game.platform.display().metrics().visibleWidth;
    double scale = model::fittedLabelScale(label->width(), label->xScale, visibleWidth);
    scale = model::fittedLabelScale(label->width(), scale, balanceRoom(mainGameState(game), visibleWidth));
    label->xScale = label->yScale = scale;
}

void placePpsLabel(core::Game& game) {
    auto& label = mainGameState(game).ppsLabel;
    if (!label) return;
    const auto& m = game.platform.display().metrics();
    label->anchorX = 1;
    label->anchorY = 0.5;
    label->x = 320 - 10 - m.originX;
    label->y = 35 + m.originY;
}

void redrawPpsLabel(core::Game& game) {
    auto& label = mainGameState(game).ppsLabel;
    if (!label) return;
    label->setText(model::ppsLabelText(game.pointsPerSecond));
    placePpsLabel(game);
}

}  // namespace scenes
