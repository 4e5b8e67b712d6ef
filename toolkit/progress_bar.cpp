#include "toolkit/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "toolkit/skin.h"

namespace toolkit {

ProgressBarImpl::ProgressBarImpl(std::shared_ptr<UiContext> ctx, Group& parent, double left, double top,
                                 double width)
    : ctx_(std::move(ctx)), width_(width), height_(ctx_->theme.progressBarHeight) {
    view_ = ctx_->display.newGroup(parent);
    view_->name = "progressBar";
    view_->x = left, view_->y = top;
    drawSkin(*ctx_, *view_, "progressTrack", 0, 0, width_, height_);
    setValue(0);
}

void ProgressBarImpl::setValue(double v) {
    v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
    if (v == value_) return;
    value_ = v;
    if (fill_) fill_->removeSelf();
    fill_.reset();
    double w = std::round(width_ * v);
    if (w <= 0) return;
    // A fill narrower than the bar's rounded ends is drawn at the ends' width but squeezed, so
    // it grows from the left edge rather than popping in.
    double minW = std::min(width_, height_);
    fill_ = drawSkin(*ctx_, *view_, "progressFill", 0, 0, std::max(w, minW), height_);
    if (w < minW) fill_->xScale = w / minW;
}

void ProgressBarImpl::destroy() {
    if (view_) view_->removeSelf();
}

}  // namespace toolkit
