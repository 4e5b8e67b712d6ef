// The pure part of the header labels: their texts and the balance label's fit to the screen.
#pragma once

#include <string>

namespace model {

std::string balanceLabelText(double scrambledPoints);  // the decoded balance with two decimals ("12.50")
std::string ppsLabelText(double scrambledPps);         // "{points per second} PPS" in the general number form ("56.4 PPS")
double fittedLabelScale(double textWidth, double currentScale, double visibleWidth);  // shrink so text + 20 fits; never grows

}  // namespace model
