// The pure part of the header labels: their texts and the balance label's fit to the screen.
#pragma once

#include <string>

#include "model/scrambled.h"

namespace model {

std::string balanceLabelText(Scrambled points);  // decoded balance, two decimals ("12.50")
std::string ppsLabelText(Scrambled pps);         // "{general number} PPS" ("56.4 PPS")

// The balance label's new scale: when the text plus a margin of 20 overflows the visible width at
// the current scale, the scale that just fills it; otherwise the current scale. It never grows.
double fittedLabelScale(double textWidth, double currentScale, double visibleWidth);  // shrink-only fit

}  // namespace model
