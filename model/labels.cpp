/*
 * Decodes the scrambled header values into label text and computes the balance label's scale.
 */
#include "model/labels.h"

#include "model/number_format.h"

namespace model {

std::string balanceLabelText(Scrambled points) {
    return formatBalance(decodeValue(points));
}

std::string ppsLabelText(Scrambled pps) {
    return formatGeneral(decodeValue(pps)) + " PPS";
}

double fittedLabelScale(double textWidth, double currentScale, double visibleWidth) {
    const double paddedWidth = textWidth + 20;
    // Text 180 wide at scale 1 in 100 visible: 200 > 100, giving 0.5.
    return paddedWidth * currentScale > visibleWidth ? visibleWidth / paddedWidth : currentScale;
}

}  // namespace model
