/*
 * Draws both state images once in the same spot and flips between them by visibility, whether the
 * change comes from a tap on the row or from a call to setChecked.
 */
#include "toolkit/check_box.h"

#include "toolkit/skin.h"
#include "toolkit/tap.h"

namespace toolkit {

CheckBoxImpl::CheckBoxImpl(const std::shared_ptr<UiContext>& ctx, Group& parent, double left, double top,
                           double rowWidth, double rowHeight, bool checked)
    : checked_(checked) {
    auto& display = ctx->display;
    view_ = display.newGroup(parent);
    view_->x = left, view_->y = top;
    constexpr double box = 24;
    // Leaves 4 points at the right: a row 300 wide puts the box at 272.
    boxLeft_ = rowWidth - box - 4;
    const double boxTop = (rowHeight - box) / 2;
    on_ = drawSkin(*ctx, *view_, "checkOn", boxLeft_, boxTop, box, box);
    off_ = drawSkin(*ctx, *view_, "checkOff", boxLeft_, boxTop, box, box);
    // Has to follow both drawSkin calls, since it uses on_ and off_.
    setChecked(checked);
    // The whole row is hit-tested, never seen.
    auto area = display.newRect(*view_, rowWidth, rowHeight, black);
    area->anchorX = area->anchorY = 0;
    area->alpha = 0;
    setTapRule(display, area, [this] { setChecked(!checked_); });
}

void CheckBoxImpl::setChecked(bool on) {
    checked_ = on;
    on_->visible = on;
    off_->visible = !on;
}

}  // namespace toolkit
