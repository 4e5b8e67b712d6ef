#include "toolkit/window.h"

#include <algorithm>

#include "toolkit/skin.h"

namespace toolkit {
namespace {
constexpr double kStrip = 36;  // the title strip at the top of the frame
constexpr double kClose = 28;  // the close button's side
constexpr double kPad = 12;    // from the frame's edge to the content
constexpr double kTitleSize = 20;
constexpr double kTitleGap = 8;  // at least this much between the title and the close button
constexpr double kContentTop = kStrip + kPad * 0.75;  // the content's top, from the frame's

// Open windows share one dim layer: only the lowest window shows its own, so that every window
// above it still hears touches (a tap raises it), while nothing under the windows does.
void restackDims(Group& layer) {
    bool first = true;
    for (const auto& child : layer.children()) {
        auto* root = dynamic_cast<Group*>(child.get());
        if (!root || !root->name.starts_with("window:") || root->children().empty()) continue;
        root->children().front()->visible = first;
        first = false;
    }
}
}  // namespace

WindowImpl::WindowImpl(std::shared_ptr<UiContext> ctx, const std::string& title, double left, double top,
                       double width, double height)
    : ctx_(std::move(ctx)) {
    Display& d = ctx_->display;
    width = std::max(width, 2 * kClose + 2 * kPad);
    height = std::max(height, kStrip + 2 * kPad);
    left_ = left, top_ = top, width_ = width, height_ = height;
    placedOn_ = d.metrics();
    root_ = d.newGroup(d.modalLayer());
    root_->name = "window:" + title;
    drawDimLayer(*ctx_, *root_, ctx_->theme.dimAlpha);
    frame_ = d.newGroup(*root_);
    frame_->x = left, frame_->y = top;
    drawSkin(*ctx_, *frame_, "window", 0, 0, width, height)->name = "frame";

    LabelStyle ts{ctx_->theme.titleFont, kTitleSize, ctx_->theme.titleColor};
    auto label = drawLabel(*ctx_, *frame_, title, ts, width / 2, kStrip / 2, 0.5, 0.5);
    label->name = "title";
    // The title is centred: it keeps clear of the close button by as much on the left as on the right.
    const double inset = (kStrip - kClose) / 2;
    const double closeLeft = width - inset - kClose - 2;
    const double room = 2 * (closeLeft - kTitleGap) - width;
    if (label->width() > room && label->width() > 0) label->xScale = label->yScale = room / label->width();

    closeButton_ = drawSkin(*ctx_, *frame_, "closeButton", closeLeft, inset, kClose, kClose);
    bool plain = closeButton_->name.ends_with(":plain");
    closeButton_->name = "closeButton";
    closeButton_->fingerTarget = true;
    if (plain) {
        LabelStyle xs{ctx_->theme.font, 16, white, 0, TextAlign::Center};
        drawLabel(*ctx_, *closeButton_, "X", xs, kClose / 2, kClose / 2, 0.5, 0.5);
    }

    content_ = d.newGroup(*frame_);
    content_->name = "content";
    content_->x = kPad, content_->y = kContentTop;
    inner_ = innerSizeFor(width, height);
    restackDims(d.modalLayer());
}

Size WindowImpl::innerSizeFor(double width, double height) {
    width = std::max(width, 2 * kClose + 2 * kPad);
    height = std::max(height, kStrip + 2 * kPad);
    return {width - 2 * kPad, height - kContentTop - kPad};
}

void WindowImpl::attach() {
    std::weak_ptr<WindowImpl> weak = weak_from_this();
    ctx_->display.onLayoutChange(root_, [weak] {
        if (auto self = weak.lock()) self->placeOnScreen();
    });
    // A touch on the frame (not on something in it that handles it) raises the window.
    frame_->children().front()->setTouchListener([weak](const TouchEvent& e) {
        auto self = weak.lock();
        if (self && self->open_ && e.phase == TouchPhase::Began) {
            self->root_->toFront();
            restackDims(self->ctx_->display.modalLayer());
        }
        return true;
    });
    closeButton_->setTouchListener([weak](const TouchEvent& e) {
        auto self = weak.lock();
        return !self || self->closeTouch(e);
    });
}

void WindowImpl::placeOnScreen() {
    // The caller laid the content out for the first screen; on another one the whole frame keeps its
    // place relative to the visible centre, scaled down where it would no longer fit with a margin.
    const ScreenMetrics& was = placedOn_;
    const ScreenMetrics& now = ctx_->display.metrics();
    constexpr double margin = 10;
    const double fit =
        std::min({1.0, (now.visibleWidth - 2 * margin) / width_, (now.visibleHeight - 2 * margin) / height_});
    const double scale = std::max(fit, 0.1);
    const double dx = left_ + width_ / 2 - (was.originX + was.visibleWidth / 2);
    const double dy = top_ + height_ / 2 - (was.originY + was.visibleHeight / 2);
    double cx = now.originX + now.visibleWidth / 2 + dx * scale;
    double cy = now.originY + now.visibleHeight / 2 + dy * scale;
    const double halfW = width_ * scale / 2, halfH = height_ * scale / 2;
    cx = std::clamp(cx, now.originX + halfW,
                    std::max(now.originX + halfW, now.originX + now.visibleWidth - halfW));
    cy = std::clamp(cy, now.originY + halfH,
                    std::max(now.originY + halfH, now.originY + now.visibleHeight - halfH));
    frame_->xScale = frame_->yScale = scale;
    frame_->x = cx - halfW;
    frame_->y = cy - halfH;
    restackDims(ctx_->display.modalLayer());  // a window built again meanwhile may have changed the order
}

bool WindowImpl::closeTouch(const TouchEvent& e) {
    if (!open_) return true;
    if (e.phase == TouchPhase::Began) {
        if (closeTouchId_ >= 0) return true;
        closeTouchId_ = e.id;
        ctx_->display.setFocus(closeButton_, e.id);
        closeButton_->alpha = 0.6;
        return true;
    }
    if (e.id != closeTouchId_) return true;
    bool over = closeButton_->inTouchArea({e.x, e.y}, ctx_->display.metrics().fingerSize());
    if (e.phase == TouchPhase::Moved) {
        closeButton_->alpha = over ? 0.6 : 1;
        return true;
    }
    closeTouchId_ = -1;
    ctx_->display.setFocus(nullptr, e.id);
    closeButton_->alpha = 1;
    if (e.phase == TouchPhase::Ended && over) {
        auto keep = shared_from_this();  // close() lets the Ui forget this window
        close();
        if (onClose) onClose();
    }
    return true;
}

void WindowImpl::close() {
    if (!open_) return;
    open_ = false;
    root_->removeSelf();
    restackDims(ctx_->display.modalLayer());
    forgetModal(*ctx_, this);
}

}  // namespace toolkit
