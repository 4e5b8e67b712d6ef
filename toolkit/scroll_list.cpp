#include "toolkit/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "toolkit/skin.h"

namespace toolkit {
namespace {
constexpr double kIconInset = 8;    // from the panel's edge to the icon, clear of the frame
constexpr double kScreenInset = 5;  // from the visible edge of the screen to the icon
constexpr double kIconSlack = 6;    // a finger-friendly margin around a row's icon
constexpr double kTapSlop = 10;     // a touch that moves this far either way is no tap
constexpr double kBarWidth = 6, kBarMargin = 4, kBarMinHeight = 24;
}  // namespace

ScrollListImpl::ScrollListImpl(std::shared_ptr<UiContext> ctx, Group& parent, double left, double top,
                               double width, double height, double rowHeight)
    : ctx_(std::move(ctx)), width_(width), height_(height), rowHeight_(std::max(1.0, rowHeight)) {
    view_ = ctx_->display.newGroup(parent);
    view_->name = "scrollList";
    view_->x = left, view_->y = top;
    background_ = drawSkin(*ctx_, *view_, "listBackground", 0, 0, width_, height_);
    rowsGroup_ = ctx_->display.newGroup(*view_);
    rowsGroup_->name = "rows";
}

ScrollListImpl::~ScrollListImpl() {
    stopCoasting();
}

void ScrollListImpl::attach() {
    std::weak_ptr<ScrollListImpl> weak = weak_from_this();
    background_->setTouchListener([weak](const TouchEvent& e) {
        auto self = weak.lock();
        return self && self->touch(e);
    });
}

void ScrollListImpl::setHeight(double height) {
    height = std::max(1.0, height);
    if (height == height_) return;
    stopCoasting();
    endDrag();
    height_ = height;
    // The panel drawn again at the new height, under the rows as before.
    background_->removeSelf();
    background_ = drawSkin(*ctx_, *view_, "listBackground", 0, 0, width_, height_);
    background_->removeSelf();
    view_->insert(0, background_);
    attach();
    makeScrollBar();
    offset_ = std::clamp(offset_, 0.0, maxOffset());
    layout();
}

void ScrollListImpl::makeScrollBar() {
    if (scrollBar_) scrollBar_->removeSelf();
    scrollBar_.reset();
    if (maxOffset() <= 0) return;
    double track = height_ - 2 * kBarMargin;
    double h = std::max(kBarMinHeight, track * height_ / (rows_.size() * rowHeight_));
    scrollBar_ =
        drawSkin(*ctx_, *view_, "scrollBar", width_ - kBarMargin - kBarWidth, kBarMargin, kBarWidth, h);
    scrollBar_->name = "scrollBar";
    scrollBar_->visible = false;
}

std::shared_ptr<DisplayObject> ScrollListImpl::rightIcon(int row) const {
    if (row < 1 || row > static_cast<int>(rightIcons_.size())) return nullptr;
    return rightIcons_[row - 1];
}

ScrollListImpl::Piece ScrollListImpl::pieceOf(const std::shared_ptr<DisplayObject>& object,
                                              bool inRowContent) {
    Piece piece{object, inRowContent, object->visible};
    piece.y = object->y, piece.height = object->height();
    if (auto image = std::dynamic_pointer_cast<Image>(object))
        piece.partY = image->partY, piece.partHeight = image->partHeight;
    return piece;
}

bool ScrollListImpl::cuttable(const DisplayObject& o) {
    return (dynamic_cast<const Image*>(&o) || dynamic_cast<const Rect*>(&o)) && o.rotation == 0 &&
           o.yScale > 0;
}

void ScrollListImpl::restore(Piece& piece, double shift) {
    DisplayObject& o = *piece.object;
    o.visible = piece.visible;
    if (!cuttable(o)) return;
    o.y = piece.y + shift;
    o.setSize(o.width(), piece.height);
    if (auto* image = dynamic_cast<Image*>(&o))
        image->partY = piece.partY, image->partHeight = piece.partHeight;
}

// Pictures and filled boxes keep their part below `edge` (a y in the piece's parent; a picture draws
// only that part of its texture); a text, or anything else reaching above the edge, is hidden until
// it is all below. `shift` moves the piece's own y (the icons follow the row's top).
void ScrollListImpl::cutAtTop(Piece& piece, double edge, double shift) {
    restore(piece, shift);
    DisplayObject& o = *piece.object;
    const double scale = o.yScale, h = piece.height;
    const double top = o.y - o.anchorY * h * scale;
    if (top >= edge || !piece.visible) return;
    if (!cuttable(o) || h <= 0 || top + h * scale <= edge) {
        o.visible = false;
        return;
    }
    const double cut = (edge - top) / scale;  // in the object's own points
    const double kept = h - cut;
    if (auto* image = dynamic_cast<Image*>(&o)) {
        image->partY = piece.partY + piece.partHeight * cut / h;
        image->partHeight = piece.partHeight * kept / h;
    }
    o.setSize(o.width(), kept);
    o.y = edge + o.anchorY * kept * scale;
}

double ScrollListImpl::rightIconX() const {
    const double visibleRight = engine::contentWidth - ctx_->display.metrics().originX;
    const double right =
        std::min(width_ - kIconInset, view_->contentToLocal({visibleRight, 0}).x - kScreenInset);
    return right - kIconSize / 2;
}

double ScrollListImpl::maxOffset() const {
    return std::max(0.0, static_cast<double>(rows_.size()) * rowHeight_ - height_);
}

void ScrollListImpl::removeRows() {
    for (std::size_t i = rows_.size(); i-- > 0;) {
        if (rows_[i].content) rows_[i].content->removeSelf();
        if (rightIcons_[i]) rightIcons_[i]->removeSelf();
        if (leftIcons_[i]) leftIcons_[i]->removeSelf();
    }
    rows_.clear();
    leftIcons_.clear();
    rightIcons_.clear();
    for (auto& pieces : pieces_)
        for (Piece& piece : pieces) restore(piece, 0);  // the caller may show the rows again elsewhere
    pieces_.clear();
    if (scrollBar_) scrollBar_->removeSelf();
    scrollBar_.reset();
    stopCoasting();
    endDrag();
    offset_ = 0;
}

void ScrollListImpl::setRows(std::vector<ListRow> rows) {
    removeRows();
    rows_ = std::move(rows);
    for (const ListRow& row : rows_) {
        if (row.content) {
            if (!row.content->isRemoved()) row.content->removeSelf();
            rowsGroup_->insert(row.content);
            row.content->x = 0;
        }
        double cy = rowHeight_ / 2;
        leftIcons_.push_back(
            row.iconL > 0 ? drawIcon(*ctx_, *rowsGroup_, row.iconL, kIconInset + kIconSize / 2, cy, kIconSize)
                          : nullptr);
        rightIcons_.push_back(
            row.iconR > 0 ? drawIcon(*ctx_, *rowsGroup_, row.iconR, rightIconX(), cy, kIconSize) : nullptr);
        auto& pieces = pieces_.emplace_back();
        if (row.content)
            for (const auto& child : row.content->children()) pieces.push_back(pieceOf(child, true));
        for (const auto& icon : {leftIcons_.back(), rightIcons_.back()})
            if (icon) pieces.push_back(pieceOf(icon, false));  // its y from the row's top, as drawn
    }
    makeScrollBar();
    layout();
}

void ScrollListImpl::scrollTo(double offset) {
    stopCoasting();
    offset_ = std::clamp(offset, 0.0, maxOffset());
    layout();
}

void ScrollListImpl::clearRows() {
    removeRows();
    layout();
}

void ScrollListImpl::layout() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        double top = static_cast<double>(i) * rowHeight_ - offset_;
        // Rows wholly outside the panel are hidden; a row leaving over the top edge, where the list
        // meets what lies above it, is cut off at that edge (the display tree does not clip).
        bool shown = top + rowHeight_ > 0 && top < height_;
        DisplayObject* parts[] = {rows_[i].content.get(), leftIcons_[i].get(), rightIcons_[i].get()};
        for (DisplayObject* obj : parts)
            if (obj) obj->visible = shown;
        if (rows_[i].content) rows_[i].content->y = top;
        if (leftIcons_[i]) leftIcons_[i]->y = top + rowHeight_ / 2;
        if (rightIcons_[i]) rightIcons_[i]->y = top + rowHeight_ / 2;
        if (shown)
            for (Piece& piece : pieces_[i])
                piece.inRowContent ? cutAtTop(piece, -top, 0) : cutAtTop(piece, 0, top);
    }
    if (scrollBar_) {
        double track = height_ - 2 * kBarMargin;
        double h = scrollBar_->height();
        double m = maxOffset();
        scrollBar_->y = kBarMargin + (m > 0 ? (track - h) * offset_ / m : 0);
    }
}

void ScrollListImpl::endDrag() {
    if (touchId_ >= 0) ctx_->display.setFocus(nullptr, touchId_);
    touchId_ = -1;
    if (scrollBar_ && !fling_.running()) scrollBar_->visible = false;
}

void ScrollListImpl::startCoasting() {
    if (!fling_.start(now(), offset_)) return;
    if (scrollBar_) scrollBar_->visible = true;
    std::weak_ptr<ScrollListImpl> weak = weak_from_this();
    coasting_ = ctx_->display.addFrameListener([weak] {
        if (auto self = weak.lock()) self->coast();
    });
}

void ScrollListImpl::stopCoasting() {
    fling_.stop();
    if (coasting_) ctx_->display.removeFrameListener(coasting_);
    coasting_ = 0;
    if (scrollBar_ && touchId_ < 0) scrollBar_->visible = false;
}

void ScrollListImpl::coast() {
    const double t = now();
    const double next = fling_.offsetAt(t);
    const double clamped = std::clamp(next, 0.0, maxOffset());
    if (clamped != offset_) {
        offset_ = clamped;
        layout();
    }
    // It stops at an end as a phone list does, or once it has slowed down.
    if (clamped != next || fling_.stoppedAt(t)) stopCoasting();
}

bool ScrollListImpl::touch(const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) {
        if (touchId_ >= 0) return true;  // one finger drags at a time
        // A finger on a coasting list stops it; that touch selects nothing.
        stoppedCoast_ = fling_.running();
        stopCoasting();
        touchId_ = e.id;
        dragStartOffset_ = offset_;
        fling_.clearTrack();
        fling_.track(now(), offset_);
        ctx_->display.setFocus(background_, e.id);
        return true;
    }
    if (e.id != touchId_) return true;
    if (e.phase == TouchPhase::Moved) {
        double next = std::clamp(dragStartOffset_ - (e.y - e.yStart), 0.0, maxOffset());
        if (scrollBar_ && e.y != e.yStart) scrollBar_->visible = true;
        if (next != offset_) {
            offset_ = next;
            layout();
        }
        fling_.track(now(), offset_);
        return true;
    }
    bool tap = e.phase == TouchPhase::Ended && !stoppedCoast_ && std::abs(e.x - e.xStart) < kTapSlop &&
               std::abs(e.y - e.yStart) < kTapSlop;
    const bool flick = e.phase == TouchPhase::Ended && !tap;
    endDrag();
    if (flick) startCoasting();
    if (!tap) return true;
    // The row under the finger where it touched down, as the list then lay.
    Point local = skinLocal(*background_, {e.xStart, e.yStart});
    double contentY = local.y + dragStartOffset_;
    if (local.y < 0 || local.y >= height_ || contentY < 0) return true;
    auto index = static_cast<std::size_t>(std::floor(contentY / rowHeight_));
    if (index >= rows_.size()) return true;
    int row = static_cast<int>(index) + 1;
    bool onIcon = false;
    if (rightIcons_[index]) {
        double cx = rightIconX();
        double cy = static_cast<double>(index) * rowHeight_ + rowHeight_ / 2;
        const double reach = std::max(kIconSize / 2 + kIconSlack, ctx_->display.metrics().fingerSize() / 2);
        onIcon = std::abs(local.x - cx) <= reach && std::abs(contentY - cy) <= reach;
    }
    if (onIcon) {
        if (onIconTap) onIconTap(row);
    } else if (onSelect) {
        onSelect(row);
    }
    return true;
}

}  // namespace toolkit
