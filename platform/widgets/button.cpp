/*
 * Draws a row of equal-width buttons and turns the touches on them into one numbered callback. A
 * button is a group that holds two skins in the same place, one shown at a time, with a label and
 * an optional icon centred over them as one block. The listeners of a row share the callback,
 * while each has its own ButtonParts, which remembers the holding finger from the start of a touch
 * to its end.
 */
#include "platform/widgets/button.h"

#include <algorithm>

#include "platform/widgets/skin.h"

namespace platform::ui {
namespace {

// What a button's listener remembers between touches. The groups are held weakly because the
// listener sits on the button's own group: a strong pointer would let the group keep itself alive.
struct ButtonParts {
    std::weak_ptr<Group> button;
    std::weak_ptr<Group> normal, pressed;
    int touchId = -1;  // the finger holding it down, -1 for none
};

void showPressed(ButtonParts& parts, bool down) {
    auto normal = parts.normal.lock();
    auto pressed = parts.pressed.lock();
    if (!normal || !pressed) return;
    pressed->visible = down;
    normal->visible = !down;
}

std::shared_ptr<Group> drawButton(UiContext& ctx, Group& parent, const ButtonSpec& spec, double x, double y,
                                  double w, const ButtonRowStyle& style, ButtonParts& parts) {
    auto g = ctx.display.newGroup(parent);
    g->x = x, g->y = y;
    g->name = "button:" + spec.label;
    double h = style.height;
    auto normal = drawSkin(ctx, *g, "button", 0, 0, w, h);
    auto pressed = drawSkin(ctx, *g, "buttonPressed", 0, 0, w, h);
    pressed->visible = false;
    parts.button = g, parts.normal = normal, parts.pressed = pressed;

    LabelStyle ls{ctx.theme.font, style.labelSize, ctx.theme.buttonTextColor};
    auto label = drawLabel(ctx, *g, spec.label, ls, 0, h / 2, 0, 0.5);
    // A button whose icon file is missing shows its label alone.
    auto icon = spec.icon > 0 ? drawIcon(ctx, *g, spec.icon, 0, h / 2, style.iconSize, false) : nullptr;
    double iconW = icon ? style.iconSize + 6 : 0;
    // Leaves 8 points free at either side. With w 135 and an icon of 24, iconW is 30 and room 89:
    // a label 100 wide is scaled by 0.89, the block is 119 wide and starts at 8.
    double room = w - 16 - iconW;
    if (label->width() > room && label->width() > 0) label->xScale = label->yScale = room / label->width();
    double total = iconW + label->scaledWidth();
    double left = (w - total) / 2;
    if (icon) icon->x = left + style.iconSize / 2;
    label->x = left + iconW;
    return g;
}

}  // namespace

std::vector<std::shared_ptr<Group>> drawButtonRow(const std::shared_ptr<UiContext>& ctx, Group& parent,
                                                  const std::vector<ButtonSpec>& buttons, double x, double y,
                                                  double width, const ButtonRowStyle& style,
                                                  std::function<void(int button)> onRelease) {
    std::vector<std::shared_ptr<Group>> out;
    if (buttons.empty()) return out;
    auto release = std::make_shared<std::function<void(int)>>(std::move(onRelease));
    double n = static_cast<double>(buttons.size());
    // Three buttons across 300 with a gap of 10 get (300 - 20) / 3, about 93.3 each. The return on
    // an empty row keeps n from being zero here.
    double w = (width - style.gap * (n - 1)) / n;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto parts = std::make_shared<ButtonParts>();
        auto g = drawButton(*ctx, parent, buttons[i], x + static_cast<double>(i) * (w + style.gap), y, w,
                            style, *parts);
        int number = static_cast<int>(i) + 1;
        std::weak_ptr<UiContext> weakCtx = ctx;
        g->setTouchListener([weakCtx, parts, release, number](const TouchEvent& e) {
            auto ctx = weakCtx.lock();
            auto button = parts->button.lock();
            if (!ctx || !button) return true;
            if (e.phase == TouchPhase::Began) {
                // A second finger landing on a held button is ignored, and its later events fail
                // the id test below.
                if (parts->touchId >= 0) return true;
                parts->touchId = e.id;
                ctx->display.setFocus(button, e.id);
                showPressed(*parts, true);
                return true;
            }
            if (e.id != parts->touchId) return true;
            bool over = button->containsContentPoint({e.x, e.y});
            if (e.phase == TouchPhase::Moved) {
                showPressed(*parts, over);
                return true;
            }
            // Reached by an end and by a phase such as a cancelled touch. Both free the button
            // before the handler runs; the second reports no release.
            parts->touchId = -1;
            ctx->display.setFocus(nullptr, e.id);
            showPressed(*parts, false);
            if (e.phase == TouchPhase::Ended && over && *release) {
                auto keep = release;  // the handler may close what holds this listener
                (*keep)(number);
            }
            return true;
        });
        out.push_back(g);
    }
    return out;
}

}  // namespace platform::ui
