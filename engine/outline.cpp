#include "engine/outline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

// Linear filtering blends the 2 x 2 texels whose centres lie within a texel of the sample point,
// so a texel's colour reaches half a texel beyond its square along x and y, and one unit of x+y
// (or x-y) beyond it along the diagonals. One texel more on every side leaves room for rounding.
constexpr double spare = 1;
constexpr double axisReach = 0.5 + spare;
constexpr double diagonalReach = 1 + spare * std::numbers::sqrt2;
// What a triangle more is worth, in texels of fill left out (pictures are drawn about a texel a
// pixel). Mesa's llvmpipe sets triangles up on the drawing thread: with 80 small stars as
// octagons (four triangles more each) that thread took a tenth longer than with quads; dropping
// the edges worth less than this left its time as it was and most of the fill saved.
constexpr double texelsPerTriangle = 1000;

// Keeps the part of a convex polygon where a * x + b * y <= c (Sutherland-Hodgman).
int keepBelow(const Point* in, int n, Point* out, double a, double b, double c) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point p = in[i], q = in[(i + 1) % n];
        const double dp = a * p.x + b * p.y - c, dq = a * q.x + b * q.y - c;
        if (dp <= 0) out[m++] = p;
        if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
            const double t = dp / (dp - dq);
            out[m++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
        }
    }
    return m;
}

// Where the edge before p[i] and the edge after p[i + 1] meet when both go on, replacing the edge
// between them; false when they part or the point falls outside the picture.
bool meetBeyond(const Point* p, int n, int i, double width, double height, Point& x) {
    const Point a0 = p[(i + n - 1) % n], a1 = p[i], b1 = p[(i + 1) % n], b0 = p[(i + 2) % n];
    const double dx1 = a1.x - a0.x, dy1 = a1.y - a0.y, dx2 = b1.x - b0.x, dy2 = b1.y - b0.y;
    const double den = dx1 * dy2 - dy1 * dx2;
    if (std::abs(den) < 1e-12) return false;
    const double t = ((b0.x - a0.x) * dy2 - (b0.y - a0.y) * dx2) / den;
    const double s = ((b0.x - a0.x) * dy1 - (b0.y - a0.y) * dx1) / den;
    if (t < 1 || s < 1) return false;
    x = {a0.x + t * dx1, a0.y + t * dy1};
    constexpr double slack = 1e-9;
    if (x.x < -slack || x.y < -slack || x.x > width + slack || x.y > height + slack) return false;
    x = {std::clamp(x.x, 0.0, width), std::clamp(x.y, 0.0, height)};
    return true;
}

}  // namespace

double polygonArea(std::span<const Point> p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

namespace {

// The octagon of the extreme texels, grown by the reach and cut to the picture, into `out`
// (texels); its number of corners, 0 when no texel shows.
int octagon(std::span<const TexelRow> rows, int width, Point (&out)[12]) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const auto height = static_cast<int>(rows.size());
    // Extremes of the texels' squares: x in [first, last + 1], y in [row, row + 1].
    double left = inf, right = -inf, top = inf, bottom = -inf;
    double sumLow = inf, sumHigh = -inf, diffLow = inf, diffHigh = -inf;
    for (int y = 0; y < height; ++y) {
        const TexelRow r = rows[static_cast<std::size_t>(y)];
        if (r.last < r.first) continue;
        const double l = r.first, rt = r.last + 1.0;
        left = std::min(left, l), right = std::max(right, rt);
        top = std::min(top, static_cast<double>(y)), bottom = std::max(bottom, y + 1.0);
        sumLow = std::min(sumLow, l + y), sumHigh = std::max(sumHigh, rt + y + 1);
        diffLow = std::min(diffLow, l - y - 1), diffHigh = std::max(diffHigh, rt - y);
    }
    if (left > right) return 0;
    left = std::max(0.0, left - axisReach), right = std::min<double>(width, right + axisReach);
    top = std::max(0.0, top - axisReach), bottom = std::min<double>(height, bottom + axisReach);
    Point b[12];
    out[0] = {left, top}, out[1] = {right, top}, out[2] = {right, bottom}, out[3] = {left, bottom};
    int n = 4;
    n = keepBelow(out, n, b, -1, -1, -(sumLow - diagonalReach));
    n = keepBelow(b, n, out, 1, 1, sumHigh + diagonalReach);
    n = keepBelow(out, n, b, -1, 1, -(diffLow - diagonalReach));
    n = keepBelow(b, n, out, 1, -1, diffHigh + diagonalReach);
    // A cut through a corner gives that corner twice.
    auto same = [](Point p, Point q) { return std::abs(p.x - q.x) + std::abs(p.y - q.y) < 1e-9; };
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (m == 0 || !same(out[i], out[m - 1])) out[m++] = out[i];
    while (m > 1 && same(out[0], out[m - 1])) --m;
    return m;
}

// Each edge costs a triangle to draw: one that leaves out fewer texels than a triangle is worth
// goes, the edges on each side of it going on until they meet. Returns the corners left.
int dropCheapEdges(Point* p, int n, double width, double height) {
    while (n > 3) {
        int cheapest = -1;
        double least = texelsPerTriangle;
        Point meet;
        for (int i = 0; i < n; ++i) {
            Point x;
            if (!meetBeyond(p, n, i, width, height, x)) continue;
            const Point added[3] = {p[i], x, p[(i + 1) % n]};
            if (const double area = polygonArea(added); area < least) least = area, cheapest = i, meet = x;
        }
        if (cheapest < 0) return n;
        // The edge's two ends become the one point where its neighbours meet.
        p[cheapest] = meet;
        const int gone = (cheapest + 1) % n;
        std::copy(p + gone + 1, p + n, p + gone);
        --n;
    }
    return n;
}

}  // namespace

Outline outlineOf(std::span<const TexelRow> rows, int width) {
    const auto height = static_cast<int>(rows.size());
    Point corners[12];
    int n = width > 0 ? octagon(rows, width, corners) : 0;
    if (n > static_cast<int>(Outline{}.points.size())) return {};  // not an octagon: drawn whole
    n = dropCheapEdges(corners, n, width, height);
    // No texel shows, or nothing would be left out: drawn whole, as before.
    if (n < 3 ||
        polygonArea({corners, static_cast<std::size_t>(n)}) >= static_cast<double>(width) * height - 1e-6)
        return {};
    Outline o;
    o.count = n;
    for (int i = 0; i < n; ++i)
        o.points[static_cast<std::size_t>(i)] = {std::clamp(corners[i].x / width, 0.0, 1.0),
                                                 std::clamp(corners[i].y / height, 0.0, 1.0)};
    return o;
}

}  // namespace engine
