// The header labels that follow the economy: the balance and the points per second, redrawn whenever
// the context's `balanceChanged` or `ppsChanged` tells the game scene that either changed.
#pragma once

namespace scenes {
class MainGame;
}

namespace scenes {

void redrawBalanceLabel(MainGame& scene);  // `pointsLabel`: the balance, shrunk to fit the screen's width
void fitBalanceLabel(MainGame& scene);     // shrinks `pointsLabel` further where its text no longer fits
void redrawPpsLabel(MainGame& scene);      // `ppsLabel`: the points per second, placed again
void placePpsLabel(MainGame& scene);       // right edge 10 points inside the visible right edge

}  // namespace scenes
