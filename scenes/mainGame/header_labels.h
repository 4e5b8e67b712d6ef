// The header labels that follow the economy: the balance and the points per second, redrawn through
// the context's hooks whenever either changes.
#pragma once

namespace core {
struct Game;
}

namespace scenes {

void setHeaderLabelHooks(core::Game& game);  // `balanceChanged` and `ppsChanged` redraw the labels below
void redrawBalanceLabel(core::Game& game);   // `pointsLabel`: the balance, shrunk to fit the screen's width
void fitBalanceLabel(core::Game& game);      // shrinks `pointsLabel` further where its text no longer fits
void redrawPpsLabel(core::Game& game);       // `ppsLabel`: the points per second, placed again
void placePpsLabel(core::Game& game);        // right edge 10 points inside the visible right edge

}  // namespace scenes
