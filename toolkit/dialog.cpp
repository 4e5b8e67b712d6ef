/*
 * Shows a modal box whose height follows its wrapped text. Opening stores the content and the side
 * distances, then build draws everything from those fields; a layout change runs build again, so
 * whatever it needs has to live in a field. Releasing a button closes the box before the caller
 * hears of it. A shared_ptr must own the object before it is opened, because the handlers reach it
 * through weak_from_this.
 */
#include "toolkit/dialog.h"

#include <algorithm>
#include <cmath>

#include "toolkit/button.h"
#include "toolkit/skin.h"

namespace toolkit {
namespace {
constexpr double kPad = 18;
constexpr double kTitleSize = 21;
constexpr double kTextSize = 14;
constexpr double kGap = 12;  // between the title, the text and the buttons
}  // namespace

void ConfirmDialog::open(const std::string& title, const std::string& text,
                         const std::vector<ButtonSpec>& buttons, double left, double width, double scale,
                         std::function<void(int)> onRelease) {
    const ScreenMetrics& m = ctx_->display.metrics();
    // Written as a negation so that NaN, for which any > is false, is caught too; build divides by
    // scale.
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    onRelease_ = std::move(onRelease);
    open_ = true;
    title_ = title, text_ = text, buttons_ = buttons, scale_ = scale;
    // With originX 0 and 400 points visible, left 50 and width 300 give insets of 50 and 50; with
    // 500 visible, build then makes the box 400 wide.
    leftInset_ = left - m.originX;
    rightInset_ = m.originX + m.visibleWidth - (left + width);
    build();
}

void ConfirmDialog::build() {
    Display& d = ctx_->display;
    const Theme& theme = ctx_->theme;
    const ScreenMetrics& m = d.metrics();
    const std::string& title = title_;
    const std::string& text = text_;
    const double scale = scale_;
    const double left = m.originX + leftInset_;
    const double width = m.visibleWidth - leftInset_ - rightInset_;

    // On a screen of another shape the dialog is laid out again (its text wraps anew), in its old
    // place in the stack.
    Group& layer = d.modalLayer();
    // Read before removeSelf, which takes the old root out of the layer and its position with it.
    const std::size_t at = root_ ? layer.indexOf(root_.get()) : layer.children().size();
    if (root_) root_->removeSelf();
    root_ = d.newGroup(layer);
    if (at < layer.children().size()) layer.insert(at, root_);
    std::weak_ptr<ConfirmDialog> weakSelf = weak_from_this();
    d.onLayoutChange(root_, [weakSelf] {
        if (auto self = weakSelf.lock(); self && self->open_) self->build();
    });
    root_->name = "dialog:" + title;
    drawDimLayer(*ctx_, *root_, theme.dimAlpha);
    auto box = d.newGroup(*root_);
    box->name = "dialogBox";
    auto frameSlot = d.newGroup(*box);  // the frame goes under the texts, once their height is known

    // A width of 300 at scale 0.75 is laid out 400 wide, and the texts wrap at 400 - 36 = 364.
    double w = width / scale;  // the layout width before scaling
    double y = kPad;
    LabelStyle ts{theme.titleFont, kTitleSize, theme.textColor, w - 2 * kPad, TextAlign::Center};
    auto titleText = drawLabel(*ctx_, *box, title, ts, w / 2, y, 0.5, 0);
    titleText->name = "title";
    y += titleText->height() + kGap * 0.75;
    LabelStyle bs{theme.font, kTextSize, theme.textColor, w - 2 * kPad, TextAlign::Center};
    auto body = drawLabel(*ctx_, *box, text, bs, w / 2, y, 0.5, 0);
    body->name = "text";
    y += body->height() + kGap * 1.5;

    std::vector<ButtonSpec> specs = buttons_;
    // Gives the dialog a way to close; releasing this button reports 1.
    if (specs.empty()) specs.push_back({"OK", 0});
    ButtonRowStyle style;
    std::weak_ptr<ConfirmDialog> weak = weak_from_this();
    drawButtonRow(ctx_, *box, specs, kPad, y, w - 2 * kPad, style, [weak](int n) {
        if (auto self = weak.lock()) self->release(n);
    });
    y += style.height + kPad;

    auto frame = drawSkin(*ctx_, *frameSlot, "dialog", 0, 0, w, y);
    frame->name = "frame";
    box->xScale = box->yScale = scale;
    box->x = left;
    box->y = std::round(m.originY + (m.visibleHeight - y * scale) / 2);
}

void ConfirmDialog::release(int button) {
    if (!open_) return;
    auto keep = shared_from_this();  // forgetModal may drop the last owner
    // Cleared first, so that a second release returns early and stillOpen is false when
    // forgetModal runs. The handler comes last and finds the box already removed.
    open_ = false;
    root_->removeSelf();
    forgetModal(*ctx_, this);
    if (onRelease_) onRelease_(button);
}

}  // namespace toolkit
