/*
 * Draws a row of evenly spaced pictures on a themed background, with a mark behind the one last
 * pressed. draw() builds the display objects and leaves the mark in the first slot, so select()
 * has to run after it. The touch listener sits on the background that draw() replaces, so
 * setFrame() calls attach() again after redrawing. Slots are numbered from 1.
 */
#include "toolkit/icon_bar.h"

#include <algorithm>
#include <cmath>

#include "toolkit/skin.h"

namespace toolkit {
namespace {
constexpr double kIconSize = 42;
}

IconBarImpl::IconBarImpl(std::shared_ptr<UiContext> ctx, Group& parent, double left, double top, double width,
                         double height, const std::vector<std::string>& iconImages,
                         std::function<void(int)> onPress)
    : ctx_(std::move(ctx)),
      width_(width),
      height_(height),
      count_(std::max<int>(1, static_cast<int>(iconImages.size()))),
      onPress_(std::move(onPress)) {
    iconImages_ = iconImages;
    // The bar, its mark and its icons show in every frame, one after the other: from one texture
    // a renderer that batches draws them all at once.
    std::vector<std::string> together;
    for (const char* skin : {"iconBar", "iconSelected"})
        if (const ThemeImage* image = ctx_->theme.image(skin)) together.push_back(image->path);
    together.insert(together.end(), iconImages.begin(), iconImages.end());
    ctx_->display.drawTogether(together);
    view_ = ctx_->display.newGroup(parent);
    view_->name = "iconBar";
    view_->x = left, view_->y = top;
    draw();
    select(1);
}

void IconBarImpl::draw() {
    while (!view_->children().empty()) view_->children().back()->removeSelf();
    background_ = drawSkin(*ctx_, *view_, "iconBar", 0, 0, width_, height_);
    // count_ is at least 1, so an empty icon list does not divide by zero.
    double slot = width_ / count_;
    mark_ = drawSkin(*ctx_, *view_, "iconSelected", 0, 0, slot, height_);
    for (std::size_t i = 0; i < iconImages_.size(); ++i) {
        // The middle of slot i: with a width of 300 and three icons, 50, 150 and 250.
        double cx = width_ * (static_cast<double>(i) + 0.5) / count_;
        auto icon = drawPicture(*ctx_, *view_, iconImages_[i], cx, height_ / 2, kIconSize, kIconSize);
        icon->name = "icon" + std::to_string(i + 1);
    }
}

void IconBarImpl::setFrame(double left, double width) {
    view_->x = left;
    if (width == width_) return;
    width_ = width;
    draw();
    select(selected_);
    attach();
}

void IconBarImpl::attach() {
    // The bar owns the background and the background holds the listener, so a shared pointer here
    // would keep the bar alive for good.
    std::weak_ptr<IconBarImpl> weak = weak_from_this();
    background_->setTouchListener([weak](const TouchEvent& e) {
        auto self = weak.lock();
        return self && self->touch(e);
    });
}

void IconBarImpl::select(int icon) {
    selected_ = std::clamp(icon, 1, count_);
    mark_->x = width_ * (selected_ - 1) / count_;
}

bool IconBarImpl::touch(const TouchEvent& e) {
    if (e.phase != TouchPhase::Began) return true;
    Point local = skinLocal(*background_, {e.x, e.y});
    // With slots 100 wide, x = 250 gives floor(2.5) + 1 = 3. A touch right on the far edge gives
    // 4, which select() clamps to 3, so onPress_ is passed selected_.
    int icon = static_cast<int>(std::floor(local.x / (width_ / count_))) + 1;
    select(icon);
    if (onPress_) onPress_(selected_);
    return true;
}

}  // namespace toolkit
