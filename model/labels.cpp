#include "model/labels.h"

#include "model/number_format.h"
#include "model/scrambled.h"

namespace model {

std::string balanceLabelText(double scrambledPoints) {
    return formatBalance(decodeValue(scrambledPoints));
}

std::string ppsLabelText(double scrambledPps) {
    return formatGeneral(decodeValue(scrambledPps)) + " PPS";
}

double fittedLabelScale(double textWidth, double currentScale, double visibleWidth) {
    const double paddedWidth = textWidth + 20;
    return paddedWidth * currentScale > visibleWidth ? visibleWidth / paddedWidth : currentScale;
}

}  // namespace model
