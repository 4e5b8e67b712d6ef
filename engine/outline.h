// The part of a picture that can show when it is drawn with linear filtering: a convex outline
// around its texels with any alpha. A renderer that draws triangles fills only that polygon; every
// fragment it leaves out would have sampled alpha 0 and so blended nothing.
#pragma once
#include <array>
#include <cstddef>
#include <span>

#include "engine/types.h"

namespace engine {

// The first and last texel of one row that have any alpha; last < first: the row has none.
struct TexelRow {
    int first = 0, last = -1;
};

struct Outline {
    std::array<Point, 8> points{};  // in order around it (clockwise, y down), as fractions of the size
    int count = 0;                  // 0: none smaller than the picture (draw the whole quad)
    std::span<const Point> view() const { return {points.data(), static_cast<std::size_t>(count)}; }
};

// The outline of a picture `width` texels wide whose rows, top to bottom, are `rows`: the octagon
// of the extreme texels along x, y, x+y and x-y, grown by the reach of bilinear filtering and a
// texel to spare, within the picture, less the edges that leave out too little to pay for their
// triangle. Empty when it would not leave out any part of the picture.
Outline outlineOf(std::span<const TexelRow> rows, int width);

double polygonArea(std::span<const Point> points);  // of a simple polygon, whichever way round

}  // namespace engine
