/*
 * Builds and inverts display transforms in closed form; a singular one yields NaN entries instead
 * of an error.
 */
#include "engine/affine.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

Affine Affine::inverse() const {
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // Undoes the translation through the inverted matrix: scale 2 with tx 10 gives 0.5 and -5, so
    // 10 maps back to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::compose(double x, double y, double degrees, double sx, double sy, double px, double py) {
    double cs = 1, sn = 0;
    if (degrees != 0) {
        const double rad = degrees * std::numbers::pi / 180;
        cs = std::cos(rad), sn = std::sin(rad);
    }
    // Columns of rotate * scale; y grows downwards, so this turns clockwise on the screen.
    const double a = cs * sx, b = sn * sx, c = -sn * sy, d = cs * sy;
    // Places the pivot (px, py) exactly on (x, y), whatever the rotation and scale.
    return {a, b, c, d, x - (a * px + c * py), y - (b * px + d * py)};
}

}  // namespace engine
