/*
 * Draws a themed button as a group holding two skins, a label and an optional icon, and lays out a
 * row by drawing one such button per entry. A press goes from the tap rule to showPressed, which
 * swaps the visible skin. A release goes from the same rule to the caller's handler, which in a
 * row also gets the button's number; the row's buttons share one copy of that handler.
 */
#include "toolkit/button.h"

#include <algorithm>

#include "toolkit/skin.h"
#include "toolkit/tap.h"

namespace toolkit {
namespace {

// Keeps the shown skin in step with the tap rule's pressed state.
void showPressed(const std::weak_ptr<Group>& normalRef, const std::weak_ptr<Group>& pressedRef, bool down) {
    auto normal = normalRef.lock();
    auto pressed = pressedRef.lock();
    if (!normal || !pressed) return;
    pressed->visible = down;
    normal->visible = !down;
}

}  // namespace

std::shared_ptr<Group> drawButton(const std::shared_ptr<UiContext>& ctx, Group& parent,
                                  const ButtonSpec& spec, double x, double y, double w,
                                  const ButtonRowStyle& style, std::function<void()> onRelease) {
    auto g = ctx->display.newGroup(parent);
    g->x = x, g->y = y;
    g->name = "button:" + spec.label;
    double h = style.height;
    auto normal = drawSkin(*ctx, *g, "button", 0, 0, w, h);
    auto pressed = drawSkin(*ctx, *g, "buttonPressed", 0, 0, w, h);
    pressed->visible = false;

    LabelStyle ls{ctx->theme.font, style.labelSize, ctx->theme.buttonTextColor};
    auto label = drawLabel(*ctx, *g, spec.label, ls, 0, h / 2, 0, 0.5);
    // A button whose icon file is missing shows its label alone.
    auto icon = spec.icon > 0 ? drawIcon(*ctx, *g, spec.icon, 0, h / 2, style.iconSize, false) : nullptr;
    double iconW = icon ? style.iconSize + 6 : 0;
    // The 16 leaves 8 points on each side. With w 100 and a 24-point icon, iconW is 30 and room
    // 54; a label 72 wide is scaled by 0.75, total is 84, left 8, the icon's centre 20 and the
    // label's start 38.
    double room = w - 16 - iconW;
    // The test for a positive width avoids dividing by zero for an empty label when room is
    // negative.
    if (label->width() > room && label->width() > 0) label->xScale = label->yScale = room / label->width();
    double total = iconW + label->scaledWidth();
    double left = (w - total) / 2;
    if (icon) icon->x = left + style.iconSize / 2;
    label->x = left + iconW;

    std::weak_ptr<Group> normalRef = normal, pressedRef = pressed;
    setTapRule(ctx->display, g, std::move(onRelease),
               [normalRef, pressedRef](bool down) { showPressed(normalRef, pressedRef, down); });
    return g;
}

std::vector<std::shared_ptr<Group>> drawButtonRow(const std::shared_ptr<UiContext>& ctx, Group& parent,
                                                  const std::vector<ButtonSpec>& buttons, double x, double y,
                                                  double width, const ButtonRowStyle& style,
                                                  std::function<void(int button)> onRelease) {
    std::vector<std::shared_ptr<Group>> out;
    // Returning here keeps n from being zero in the division below.
    if (buttons.empty()) return out;
    auto release = std::make_shared<std::function<void(int)>>(std::move(onRelease));
    double n = static_cast<double>(buttons.size());
    // Three buttons across 320 with a gap of 10 get (320 - 20) / 3 = 100 each, at offsets 0, 110
    // and 220.
    double w = (width - style.gap * (n - 1)) / n;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        out.push_back(drawButton(ctx, parent, buttons[i], x + static_cast<double>(i) * (w + style.gap), y, w,
                                 style, [release, number] {
                                     // The handler may close what holds the row: a copy of its own.
                                     // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
                                     auto keep = release;
                                     // Calling an empty std::function would throw, so a row may be
                                     // drawn without a handler.
                                     if (*keep) (*keep)(number);
                                 }));
    }
    return out;
}

}  // namespace toolkit
