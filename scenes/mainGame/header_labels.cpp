#include "scenes/mainGame/header_labels.h"

#include "core/game.h"
#include "model/labels.h"
#include "model/number_format.h"
#include "scenes/mainGame/scene_state.h"

namespace scenes {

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
    const double scale = model::fittedLabelScale(label->width(), label->xScale,
                                                 game.platform.display().metrics().visibleWidth);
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
