// Display objects: transforms, placement, hit tests, the stacking of groups and the drawing of each
// kind of object.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display.h"

namespace engine {

namespace {
// Multiplies channel by channel, so tints combine in any order down the tree: 0.5 under 0.5 gives
// 0.25.
Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
}  // namespace

// False without a listener counts as unhandled, so the touch may go on to what lies below.
bool DisplayObject::deliverTouch(const TouchEvent& e) {
    if (!touchListener_) return false;
    // The listener may remove this object or replace itself: keep both alive while it runs.
    auto keepAlive = weak_from_this().lock();
    TouchListener listener = touchListener_;
    return listener(e);
}

void DisplayObject::removeSelf() {
    if (parent_) parent_->remove(this);  // may destroy *this: touch nothing afterwards
}

// The end of the list is the top, since Group::draw goes through it in order. The rotation keeps
// the order of the others: B brought forward in A, B, C, D gives A, C, D, B.
void DisplayObject::toFront() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

// Solves edge = x + xScale * (left - pivot) for x, leaving rotation out. A box 100 wide with its
// anchor in the middle and xScale 2, put at 10, gets x = 10 - 2 * (0 - 50) = 110.
void DisplayObject::setLeft(double v) {
    x = v - xScale * (localBox().left - pivot().x);
}

void DisplayObject::setRight(double v) {
    // Taken once, because a group works out its box from all its children on each call.
    const Box b = localBox();
    x = v - xScale * (b.left + b.width - pivot().x);
}

void DisplayObject::setTop(double v) {
    y = v - yScale * (localBox().top - pivot().y);
}

// Centres the box, not the anchor. With anchorY 0.5 on an object that is no group the two agree
// and y becomes v; a group's origin may lie anywhere in its box.
void DisplayObject::setCenterY(double v) {
    const Box b = localBox();
    y = v - yScale * (b.top + b.height / 2 - pivot().y);
}

Affine DisplayObject::localTransform() const {
    const Point p = pivot();
    return Affine::compose(x, y, rotation, xScale, yScale, p.x, p.y);
}

// Each parent is multiplied on from the left, so a point passes through the object's own transform
// first and the root's last. Nothing is cached: a moved parent counts at the next call.
Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    for (const Group* g = parent_; g; g = g->parent_) m = g->localTransform() * m;
    return m;
}

Point DisplayObject::contentToLocal(Point p) const {
    return contentTransform().inverse().apply(p);
}

Point DisplayObject::localToContent(Point p) const {
    return contentTransform().apply(p);
}

// The point is brought into local coordinates, where even a turned box has upright edges. All four
// edges count as inside, so a point on the border between two touching objects hits both.
bool DisplayObject::containsContentPoint(Point p) const {
    const Point l = contentToLocal(p);
    const Box b = localBox();
    return l.x >= b.left && l.x <= b.left + b.width && l.y >= b.top && l.y <= b.top + b.height;
}

bool DisplayObject::inTouchArea(Point p, double fingerSize) const {
    if (containsContentPoint(p)) return true;
    if (!fingerTarget || !(fingerSize > 0)) return false;
    const Affine m = contentTransform();
    // The lengths of the two axes after the transform are the scales in content points, whatever
    // the rotation.
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx <= 0 || sy <= 0) return false;
    const Box b = localBox();
    // The finger's size is turned into local units and half of what is missing goes on each side.
    // A box of 20 x 60 at scale 0.5 with a finger of 44 needs 88 local units: it grows by 34 left
    // and right and by 14 above and below. A box already large enough grows by 0.
    const double growX = std::max(0.0, (fingerSize / sx - b.width) / 2);
    const double growY = std::max(0.0, (fingerSize / sy - b.height) / 2);
    const Point l = contentToLocal(p);
    return l.x >= b.left - growX && l.x <= b.left + b.width + growX && l.y >= b.top - growY &&
           l.y <= b.top + b.height + growY;
}

// The loop ends at the topmost object without testing its visible flag, so the last line does
// that. A detached tree has a top that is not the stage, or not even a group, and so is never
// shown.
bool DisplayObject::isShown() const {
    const DisplayObject* o = this;
    for (; o->parent_; o = o->parent_)
        if (!o->visible) return false;
    const auto* root = dynamic_cast<const Group*>(o);
    return root && root->isStage_ && root->visible;
}

// On false the outputs may be unset or only partly written, so callers must not read them.
bool DisplayObject::deviceQuad(const DrawContext& ctx, Quad& quad, double& a, Color& t) const {
    a = ctx.alpha * alpha;
    if (a <= 0 || width() <= 0 || height() <= 0) return false;
    t = ctx.tint * tint;
    const Affine m = ctx.toDevice * localTransform();
    // The renderer gets the place of the pivot and the anchor fractions, and the turn is made
    // about that point.
    const Point at = m.apply(pivot());
    quad.x = at.x, quad.y = at.y;
    quad.width = width() * std::hypot(m.a, m.b);
    quad.height = height() * std::hypot(m.c, m.d);
    quad.anchorX = anchorX, quad.anchorY = anchorY;
    // The angle is the direction of the local x axis on the device: a = 0 and b = 1 give 90
    // degrees, clockwise since y runs down. An upright object gets exactly 0.
    quad.rotation = (m.b == 0 && m.a > 0) ? 0 : std::atan2(m.b, m.a) * 180 / std::numbers::pi;
    return true;
}

void Group::insert(std::shared_ptr<DisplayObject> child) {
    // Any index past the end is cut to the end, also when the child moves within this group and
    // the list first gets shorter.
    insert(children_.size() + 1, std::move(child));
}

void Group::insert(std::size_t index, std::shared_ptr<DisplayObject> child) {
    if (!child) return;
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (o == child.get()) return;  // a group cannot hold itself or an ancestor
    // The index counts positions after this removal: in A, B, C, moving A to 1 gives B, A, C. The
    // bound is therefore applied afterwards.
    if (child->parent_) child->parent_->remove(child.get());
    index = std::min(index, children_.size());
    // Must come before the insertion, which moves the pointer out of child.
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void Group::remove(DisplayObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // Keeps the child alive past the erase, which may drop the last other reference, so that its
    // parent can still be cleared. It is destroyed, if at all, once the list is whole again.
    std::shared_ptr<DisplayObject> removed = std::move(*it);
    children_.erase(it);
    removed->parent_ = nullptr;
}

std::size_t Group::indexOf(const DisplayObject* child) const {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    return static_cast<std::size_t>(it - children_.begin());
}

// Turned children reach furthest at their corners, so these are enough. A child of 20 x 10 turned
// by 90 degrees about its centre at (50, 50) gives left 45, top 40, width 10, height 20. Hidden
// children count too, and a group without children has an empty box at its origin.
DisplayObject::Box Group::localBox() const {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& c : children_) {
        const Box b = c->localBox();
        const Affine m = c->localTransform();
        const Point corners[4] = {{b.left, b.top},
                                  {b.left + b.width, b.top},
                                  {b.left, b.top + b.height},
                                  {b.left + b.width, b.top + b.height}};
        for (Point p : corners) {
            p = m.apply(p);
            // The first corner sets both ends; starting from 0 would draw the origin into the
            // bounds.
            if (!any) {
                minX = maxX = p.x, minY = maxY = p.y, any = true;
            } else {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

double Group::width() const {
    return localBox().width;
}

double Group::height() const {
    return localBox().height;
}

// Asks the children rather than the common box, so a point in a gap between them misses.
bool Group::containsContentPoint(Point p) const {
    if (isStage_) return true;
    for (const auto& c : children_)
        if (c->visible && c->containsContentPoint(p)) return true;
    return false;
}

bool DisplayObject::drawnQuad(const DrawContext& ctx, Quad& quad, double& a, Color& t) const {
    return deviceQuad(ctx, quad, a, t);
}

void DisplayObject::draw(Renderer& r, const DrawContext& ctx) const {
    Quad q;
    double a;
    Color t;
    if (drawnQuad(ctx, q, a, t)) drawAt(r, q, a, t);
}

// Opacity is handed to each child separately, so overlapping children of a half transparent group
// show through one another. At 0 the whole subtree is skipped.
bool Group::childContext(const DrawContext& ctx, DrawContext& children) const {
    const double a = ctx.alpha * alpha;
    if (a <= 0) return false;
    children = {ctx.toDevice * localTransform(), a, ctx.tint * tint};
    return true;
}

void Group::draw(Renderer& r, const DrawContext& ctx) const {
    DrawContext mine;
    if (!childContext(ctx, mine)) return;
    for (const auto& c : children_)
        if (c->visible) c->draw(r, mine);
}

bool Image::drawnQuad(const DrawContext& ctx, Quad& quad, double& a, Color& t) const {
    if (!texture || !deviceQuad(ctx, quad, a, t)) return false;
    quad.partX = partX, quad.partY = partY, quad.partWidth = partWidth, quad.partHeight = partHeight;
    return true;
}

std::span<const Point> Image::drawnOutline() const {
    // The outline is in fractions of the whole picture and would not fit a piece of it.
    const bool whole = partX == 0 && partY == 0 && partWidth == 1 && partHeight == 1;
    return texture && whole ? texture->outline() : std::span<const Point>{};
}

void Image::drawAt(Renderer& r, const Quad& q, double a, Color t) const {
    if (texture) r.drawTexture(*texture, q, a, t);
}

void Text::measure() {
    // Set even without a renderer, when the size keeps its old values.
    dirty_ = true;
    if (!renderer_) return;
    const Size s = renderer_->measureText(style_, text_);
    width_ = s.width, height_ = s.height;
}

void Text::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    measure();
}

void Text::setStyle(const TextStyle& s) {
    if (s == style_) return;
    style_ = s;
    measure();
}

bool Text::drawnQuad(const DrawContext& ctx, Quad& quad, double& a, Color& t) const {
    return !text_.empty() && deviceQuad(ctx, quad, a, t);
}

Size Text::texturePixels() const {
    if (!texture_) return {};
    return {static_cast<double>(texture_->pixelWidth()), static_cast<double>(texture_->pixelHeight())};
}

// 1 while the texture at the screen's scale fits in maxTextureSide; else the share of that size
// which the text shows at (a balance of hundreds of digits is shrunk to the screen's width), never
// more than fits. Some room is left below the bound: small font sizes are not exactly proportional.
double Text::shrinkFor(const Quad& q, double scale) const {
    const double limit = maxTextureSide * 0.9;
    const double full = std::max(width(), height()) * scale;
    if (full <= limit) return 1;
    // The share of full size at which the text appears. With a limit of 1800 and a full side of
    // 6000, a text shown at 0.5 is drawn at 0.3, and one shown at 0.2 at 0.2.
    const double shown = std::max(q.width / (width() * scale), q.height / (height() * scale));
    return std::min(limit / full, shown);
}

void Text::drawAt(Renderer& r, const Quad& q, double a, Color t) const {
    if (text_.empty()) return;
    const double scale = r.metrics().scale;
    const double shrink = shrinkFor(q, scale);
    // Drawn anew only when the text changed, or the window's scale did (to stay crisp), or a shrunk
    // text now shows at a clearly different size.
    if (dirty_ || renderedScale_ != scale || std::abs(shrink - renderedShrink_) > 0.05 * renderedShrink_) {
        TextStyle style = style_;
        // The wrapping width shrinks with the font, so that lines break at about the same words.
        style.size *= shrink, style.wrapWidth *= shrink;
        texture_ = r.renderText(style, text_);
        // Fonts do not scale exactly: a texture still too wide is drawn once more, smaller.
        if (texture_ && std::max(texture_->pixelWidth(), texture_->pixelHeight()) > maxTextureSide) {
            const double over =
                static_cast<double>(std::max(texture_->pixelWidth(), texture_->pixelHeight()));
            style.size *= 0.9 * maxTextureSide / over, style.wrapWidth *= 0.9 * maxTextureSide / over;
            texture_ = r.renderText(style, text_);
        }
        ++renders_;
        dirty_ = false;
        renderedScale_ = scale;
        // The share asked for is kept, not the smaller one of a second drawing; otherwise the
        // comparison above could ask for a new texture in every frame.
        renderedShrink_ = shrink;
    }
    // The colour is applied here, so changing it needs no new texture.
    if (texture_) r.drawTexture(*texture_, q, a, t * color);
}

void Rect::drawAt(Renderer& r, const Quad& q, double a, Color t) const {
    r.fillQuad(q, t * fill, a);
}

}  // namespace engine
