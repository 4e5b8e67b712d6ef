/*
 * Changes the balance and the points per second, and rewrites the header label that shows each.
 * The number is stored before the label is looked at, so both also work while the scene has no
 * labels.
 */
#include "scenes/mainGame/economy.h"

#include "app/game.h"
#include "model/holdings.h"
#include "model/labels.h"
#include "model/points_per_second.h"
#include "model/number_format.h"
#include "model/scrambled.h"

namespace scenes {

void addPoints(app::Game& game, double amount) {
    game.points = model::addEncoded(game.points, amount);
    auto& label = game.scene.pointsLabel;
    if (!label) return;
    label->setText(model::balanceLabelText(game.points));
    // Measured after the new text is set, since the fit depends on that text's width; the result
    // goes to both axes to keep the letters' proportions.
    const double scale = model::fittedLabelScale(label->width(), label->xScale,
                                                 game.platform.display().metrics().visibleWidth);
    label->xScale = label->yScale = scale;
}

void placePpsLabel(app::Game& game) {
    auto& label = game.scene.ppsLabel;
    if (!label) return;
    const auto& m = game.platform.display().metrics();
    label->anchorX = 1;
    label->anchorY = 0.5;
    label->x = 320 - 10 - m.originX;
    label->y = 35 + m.originY;
}

void recalculatePPS(app::Game& game) {
    game.pointsPerSecond = model::computePPS(game.buildings);
    if (!game.scene.ppsLabel) return;
    game.scene.ppsLabel->setText(model::ppsLabelText(game.pointsPerSecond));
    placePpsLabel(game);
}

}  // namespace scenes
