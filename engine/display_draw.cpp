#include "engine/display_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/outline.h"

namespace engine {

namespace {

// A part drawn on its own costs a draw call (and, in the software renderer, a turn of the whole
// picture): more pieces than this are drawn as one, clipped to their bounds.
constexpr std::size_t maxPieces = 4;
// Opaque objects remembered per frame; further ones only hide nothing, which is never wrong.
constexpr std::size_t maxCovers = 64;
// An object whose box is smaller than this share of the screen is drawn whole where it is partly
// covered: a clip of its own breaks the renderer's batch of draws from one texture (a run of falling
// stars) and costs more calls than the few pixels it would save.
constexpr long long smallShare = 16;
// Only an object at least this share of the screen replaces what lies beneath instead of blending:
// each change of blend mode costs the renderer four calls and a batch.
constexpr long long replaceShare = 4;

struct Corners {
    Point p[4];
};

// Maps points of a quad, as fractions of it, to device pixels.
class QuadMap {
  public:
    explicit QuadMap(const Quad& q) : q_(q) {
        const double rad = q.rotation * std::numbers::pi / 180;
        cs_ = std::cos(rad), sn_ = std::sin(rad);
    }
    Point operator()(double u, double v) const {
        const double lx = (u - q_.anchorX) * q_.width, ly = (v - q_.anchorY) * q_.height;
        return q_.rotation == 0 ? Point{q_.x + lx, q_.y + ly}
                                : Point{q_.x + cs_ * lx - sn_ * ly, q_.y + sn_ * lx + cs_ * ly};
    }

  private:
    const Quad& q_;
    double cs_ = 1, sn_ = 0;
};

Corners cornersOf(const Quad& q) {
    const QuadMap map(q);
    return {{map(0, 0), map(1, 0), map(1, 1), map(0, 1)}};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool inside(const PixelRect& a, const PixelRect& outer) {
    return a.left >= outer.left && a.top >= outer.top && a.right <= outer.right && a.bottom <= outer.bottom;
}

// a minus b, as up to four rectangles appended to out. `a` is a copy: it may be an element of `out`,
// which the appending moves.
void subtract(const PixelRect a, const PixelRect& b, std::vector<PixelRect>& out) {
    const PixelRect both = intersect(a, b);
    if (both.empty()) {
        out.push_back(a);
        return;
    }
    if (a.top < both.top) out.push_back({a.left, a.top, a.right, both.top});
    if (both.bottom < a.bottom) out.push_back({a.left, both.bottom, a.right, a.bottom});
    if (a.left < both.left) out.push_back({a.left, both.top, both.left, both.bottom});
    if (both.right < a.right) out.push_back({both.right, both.top, a.right, both.bottom});
}

// Backends round a quad's edges to pixels their own way (the software renderer cuts them down,
// OpenGL takes the pixels whose centres lie inside): an edge on a whole pixel is exact in both,
// any other edge is known only to the pixel.
bool onPixel(double v) {
    return std::abs(v - std::round(v)) < 1e-6;
}
int lowEdge(double v, bool outer) {
    return onPixel(v) ? static_cast<int>(std::lround(v))
                      : static_cast<int>(outer ? std::floor(v) - 1 : std::ceil(v));
}
int highEdge(double v, bool outer) {
    return onPixel(v) ? static_cast<int>(std::lround(v))
                      : static_cast<int>(outer ? std::ceil(v) + 1 : std::floor(v) - 1);
}

// The pixels a draw may touch: the quad's box, and two pixels more on each side when it is turned.
PixelRect boundsOf(const Quad& q) {
    const Corners c = cornersOf(q);
    double l = c.p[0].x, r = l, t = c.p[0].y, b = t;
    for (const Point& p : c.p)
        l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    if (q.rotation == 0) return {lowEdge(l, true), lowEdge(t, true), highEdge(r, true), highEdge(b, true)};
    return {static_cast<int>(std::floor(l)) - 2, static_cast<int>(std::floor(t)) - 2,
            static_cast<int>(std::ceil(r)) + 2, static_cast<int>(std::ceil(b)) + 2};
}

// The pixels an upright opaque quad surely paints, whichever way a backend rounds its edges.
PixelRect coverOf(const Quad& q) {
    const double l = q.x - q.anchorX * q.width, t = q.y - q.anchorY * q.height;
    return {lowEdge(l, false), lowEdge(t, false), highEdge(l + q.width, false),
            highEdge(t + q.height, false)};
}

// Clips a convex polygon to one side of an axis-aligned line (Sutherland-Hodgman).
template <typename Keep, typename Cut>
int clipPolygon(const Point* in, int n, Point* out, Keep keep, Cut cut) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point a = in[i], b = in[(i + 1) % n];
        const bool ka = keep(a), kb = keep(b);
        if (ka) out[m++] = a;
        if (ka != kb) out[m++] = cut(a, b);
    }
    return m;
}

}  // namespace

long long quadPixels(const Quad& q, const PixelRect& clip, std::span<const Point> outline) {
    if (clip.empty() || q.width <= 0 || q.height <= 0) return 0;
    // Each clip below adds a point at most.
    constexpr std::size_t most = 8;
    Point a[most + 4], b[most + 4];
    int n = 0;
    if (outline.empty() || outline.size() > most) {
        const Corners c = cornersOf(q);
        std::copy(std::begin(c.p), std::end(c.p), a);
        n = 4;
    } else {
        const QuadMap map(q);
        for (const Point& p : outline) a[n++] = map(p.x, p.y);
    }
    const double l = clip.left, t = clip.top, r = clip.right, bt = clip.bottom;
    auto atX = [](double x) {
        return [x](Point p, Point s) { return Point{x, p.y + (s.y - p.y) * (x - p.x) / (s.x - p.x)}; };
    };
    auto atY = [](double y) {
        return [y](Point p, Point s) { return Point{p.x + (s.x - p.x) * (y - p.y) / (s.y - p.y), y}; };
    };
    n = clipPolygon(
        a, n, b, [l](Point p) { return p.x >= l; }, atX(l));
    n = clipPolygon(
        b, n, a, [r](Point p) { return p.x <= r; }, atX(r));
    n = clipPolygon(
        a, n, b, [t](Point p) { return p.y >= t; }, atY(t));
    n = clipPolygon(
        b, n, a, [bt](Point p) { return p.y <= bt; }, atY(bt));
    return std::llround(polygonArea({a, static_cast<std::size_t>(n)}));
}

void DrawPass::collect(const Group& g, const DrawContext& ctx) {
    for (const auto& child : g.children()) {
        if (!child->visible) continue;
        if (const auto* sub = dynamic_cast<const Group*>(child.get())) {
            DrawContext mine;
            if (sub->childContext(ctx, mine)) collect(*sub, mine);
            continue;
        }
        Item item{child.get(), {}, 1, white, 1, {}, {}, {}, {}, 0, 1, true, {}};
        if (!child->drawnQuad(ctx, item.quad, item.alpha, item.tint)) continue;
        const double alpha = item.alpha;
        item.reach = boundsOf(item.quad);
        item.bounds = intersect(item.reach, target_);
        if (item.bounds.empty()) continue;  // wholly off the screen: the backends skip it too
        if (outlines_) item.outline = child->drawnOutline();
        if (!item.outline.empty()) item.share = polygonArea(item.outline);
        item.shown = item.bounds;
        item.large = item.bounds.area() * smallShare >= target_.area();
        item.opaque = child->opaque();
        // Drawn at an alpha that rounds to 255, an opaque picture replaces what lies beneath.
        item.full = alpha * 255 >= 254.5;
        if (item.opaque && item.full && item.quad.rotation == 0)
            item.cover = intersect(coverOf(item.quad), target_);
        items_.push_back(item);
    }
}

// The parts of the item that no cover of a later object hides: into pieces_ for a large one, and
// their box for any.
void DrawPass::visibleParts(Item& item) {
    item.whole = true;
    item.firstPiece = pieces_.size();
    item.pieces = 1;
    for (const PixelRect& c : covers_)
        if (inside(item.bounds, c)) {
            item.pieces = 0;
            return;
        }
    scratch_.assign(1, item.bounds);
    bool cut = false;
    for (const PixelRect& c : covers_) {
        const std::size_t before = scratch_.size();
        for (std::size_t i = 0; i < before; ++i) subtract(scratch_[i], c, scratch_);
        scratch_.erase(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(before));
        cut = cut || scratch_.size() != 1 || !(scratch_.front() == item.bounds);
        if (scratch_.empty()) {
            item.pieces = 0;
            return;
        }
    }
    if (!cut) return;
    PixelRect box = scratch_.front();
    for (const PixelRect& p : scratch_)
        box = {std::min(box.left, p.left), std::min(box.top, p.top), std::max(box.right, p.right),
               std::max(box.bottom, p.bottom)};
    item.shown = box;
    if (!item.large) return;
    item.whole = false;
    if (scratch_.size() > maxPieces) scratch_.assign(1, box);
    pieces_.insert(pieces_.end(), scratch_.begin(), scratch_.end());
    item.pieces = scratch_.size();
}

void DrawPass::cull() {
    covers_.clear();
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        visibleParts(*it);
        if (it->pieces > 0 && !it->cover.empty() && covers_.size() < maxCovers) covers_.push_back(it->cover);
    }
}

// Blending an opaque picture at full opacity changes nothing; over a black clear, blending an
// opaque picture at opacity a gives its colour times a. Either way it may replace instead, which
// costs a GPU less; small ones stay in their batch.
bool DrawPass::replaces(const Item& item, bool first, Color cleared) const {
    const bool large = item.bounds.area() * replaceShare >= target_.area();
    return large && item.opaque && (item.full || (first && cleared == black));
}

void DrawPass::draw(Renderer& r, const Group& stage, const DrawContext& root, bool skipCovered,
                    Color cleared) {
    const ScreenMetrics& m = r.metrics();
    target_ = {0, 0, m.pixelWidth, m.pixelHeight};
    outlines_ = r.drawsOutlines();
    items_.clear();
    pieces_.clear();
    stats_ = {};
    stats_.screenPixels = target_.area();
    DrawContext mine;
    if (stage.visible && stage.childContext(root, mine)) collect(stage, mine);
    if (skipCovered) cull();
    bool first = true;
    const PixelRect* clip = nullptr;  // the one set now, in pieces_; none at first
    for (const Item& item : items_) {
        if (item.pieces == 0) {
            ++stats_.objectsSkipped;
            continue;
        }
        ++stats_.objectsDrawn;
        Quad quad = item.quad;
        quad.replace = replaces(item, first, cleared);
        first = false;
        const auto filled = [&](const PixelRect& within) {
            // Wholly inside: its area, without clipping the polygon.
            const long long pixels = inside(item.reach, within)
                                         ? std::llround(item.quad.width * item.quad.height * item.share)
                                         : quadPixels(item.quad, within, item.outline);
            stats_.pixelsFilled += pixels;
            if (!quad.replace) stats_.pixelsBlended += pixels;
        };
        const auto drawIt = [&] { item.object->drawAt(r, quad, item.alpha, item.tint); };
        if (item.whole) {
            // Under the clip already set, when all of it that shows lies inside: no change of
            // state, so that a run of draws from one texture stays one batch.
            if (clip && !inside(item.shown, *clip)) {
                r.setClip(nullptr);
                clip = nullptr;
            }
            drawIt();
            filled(clip ? *clip : target_);
            continue;
        }
        // A backend that cannot clip exactly draws it whole; the covers above paint over the rest.
        const bool same = clip && *clip == pieces_[item.firstPiece];
        if (!same && !r.setClip(&pieces_[item.firstPiece])) {
            clip = nullptr;
            drawIt();
            filled(target_);
            continue;
        }
        ++stats_.objectsClipped;
        for (std::size_t i = item.firstPiece; i < item.firstPiece + item.pieces; ++i) {
            if (i > item.firstPiece) r.setClip(&pieces_[i]);
            clip = &pieces_[i];
            drawIt();
            filled(pieces_[i]);
        }
    }
    if (clip) r.setClip(nullptr);
}

}  // namespace engine
