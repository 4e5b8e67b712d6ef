#include "scenes/mainGame/header_labels.h"

#include <algorithm>

#include "core/game.h"
#include "model/labels.h"
#include "model/number_format.h"
#include "scenes/mainGame/main_game.h"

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

void redrawBalanceLabel(MainGame& scene) {
    auto& label = scene.state().pointsLabel;
    if (!label) return;
    label->setText(model::balanceLabelText(scene.game().points));
    fitBalanceLabel(scene);
}

void fitBalanceLabel(MainGame& scene) {
    auto& label = scene.state().pointsLabel;
    if (!label) return;
    const double visibleWidth = scene.game().platform.display().metrics().visibleWidth;
    double scale = model::fittedLabelScale(label->width(), label->xScale, visibleWidth);
    scale = model::fittedLabelScale(label->width(), scale, balanceRoom(scene.state(), visibleWidth));
    label->xScale = label->yScale = scale;
}

void placePpsLabel(MainGame& scene) {
    auto& label = scene.state().ppsLabel;
    if (!label) return;
    const auto& m = scene.game().platform.display().metrics();
    label->anchorX = 1;
    label->anchorY = 0.5;
    label->x = 320 - 10 - m.originX;
    label->y = 35 + m.originY;
}

void redrawPpsLabel(MainGame& scene) {
    auto& label = scene.state().ppsLabel;
    if (!label) return;
    label->setText(model::ppsLabelText(scene.game().pointsPerSecond));
    placePpsLabel(scene);
}

}  // namespace scenes
