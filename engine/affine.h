// 2D affine transforms for the display tree: x' = a x + c y + tx, y' = b x + d y + ty.
#pragma once
#include "engine/types.h"

namespace engine {

struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {  // this after o: (this * o)(p) = this(o(p))
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const;  // NaN entries when the transform is singular (a zero scale)
    // translate(x, y) * rotate(degrees clockwise) * scale(sx, sy) * translate(-px, -py)
    static Affine compose(double x, double y, double degrees, double sx, double sy, double px, double py);
};

// What a parent hands to the children it draws: the transform from their parent's coordinates to
// device pixels, and the opacity and tint accumulated through the groups above.
struct DrawContext {
    Affine toDevice;
    double alpha = 1;
    Color tint = white;
};

}  // namespace engine
