/*
 * Draws themed buttons, check-box rows and touch blockers, and puts off client answers to a later
 * timer update. Buttons and check boxes lay an invisible hit area over their images; its listener
 * switches which image shows. Button and tap listeners share one scheme: they remember the id of
 * the touch that began on them, hold focus for it, and act only if it ends over them.
 */
#include "services/desktop_widgets.h"

#include "platform/widgets/ui.h"

namespace services {
namespace {

using platform::TouchEvent;
using platform::TouchPhase;

// Gives the fallback path both when the platform has no widget UI and when the theme lacks an
// image of this name, so callers need no check of their own.
std::string themeImage(platform::Platform& platform, const std::string& name, const std::string& fallback) {
    if (!platform.hasUi()) return fallback;
    const auto* image = platform.ui().theme().image(name);
    return image ? image->path : fallback;
}

std::shared_ptr<platform::Rect> hitArea(platform::Display& display, platform::Group& parent, double w,
                                        double h) {
    auto area = display.newRect(parent, w, h, platform::black);
    area->anchorX = area->anchorY = 0;
    area->alpha = 0;  // hit-tested, never seen
    return area;
}

}  // namespace

std::shared_ptr<platform::Group> drawThemedButton(platform::Platform& platform, platform::Group& parent,
                                                  const std::string& label, double cx, double cy,
                                                  double width, double height,
                                                  std::function<void()> onRelease) {
    auto& display = platform.display();
    auto button = display.newGroup(parent);
    button->name = "button:" + label;
    button->x = cx - width / 2, button->y = cy - height / 2;
    auto normal =
        display.newImage(*button, themeImage(platform, "button", "themes/theme_7/button.png"), width, height);
    auto pressed = display.newImage(
        *button, themeImage(platform, "buttonPressed", "themes/theme_7/button_pressed.png"), width, height);
    for (auto& image : {normal, pressed}) image->anchorX = image->anchorY = 0;
    pressed->visible = false;
    platform::Color textColor = platform::white;
    std::string font = "system";
    if (platform.hasUi())
        textColor = platform.ui().theme().buttonTextColor, font = platform.ui().theme().font;
    auto text = display.newText(*button, label, {font, 16, 0, platform::TextAlign::Center});
    text->color = textColor;
    text->x = width / 2, text->y = height / 2;
    // Shrinks a long label to leave 6 units on either side: at width 100, a text 110 wide is
    // scaled by 88 / 110 = 0.8. The zero test keeps an empty label out of the division.
    if (text->width() > width - 12 && text->width() > 0)
        text->xScale = text->yScale = (width - 12) / text->width();

    auto area = hitArea(display, *button, width, height);
    // The area holds its listener, so a strong pointer captured there would form a cycle and keep
    // the area from being freed.
    std::weak_ptr<platform::Rect> weakArea = area;
    // Shared by copies of the listener; -1 means no touch is held, and a second finger is ignored
    // until the first lets go.
    auto touchId = std::make_shared<int>(-1);
    area->setTouchListener([&display, weakArea, normal, pressed, touchId, onRelease](const TouchEvent& e) {
        auto self = weakArea.lock();
        if (!self) return true;
        if (e.phase == TouchPhase::Began) {
            if (*touchId >= 0) return true;
            *touchId = e.id;
            display.setFocus(self, e.id);
            pressed->visible = true, normal->visible = false;
            return true;
        }
        if (e.id != *touchId) return true;
        const bool over = self->containsContentPoint({e.x, e.y});
        if (e.phase == TouchPhase::Moved) {
            pressed->visible = over, normal->visible = !over;
            return true;
        }
        *touchId = -1;
        display.setFocus(nullptr, e.id);
        pressed->visible = false, normal->visible = true;
        // Runs last, after id, focus and images are reset, so an action that opens a window finds
        // the button at rest. A touch ending outside, or in another phase, triggers nothing.
        if (e.phase == TouchPhase::Ended && over && onRelease) onRelease();
        return true;
    });
    return button;
}

void setTapAction(platform::Display& display, const std::shared_ptr<platform::DisplayObject>& object,
                  std::function<void()> onTap) {
    std::weak_ptr<platform::DisplayObject> weak = object;
    auto touchId = std::make_shared<int>(-1);
    object->setTouchListener([&display, weak, touchId, onTap](const TouchEvent& e) {
        auto self = weak.lock();
        if (!self) return true;
        if (e.phase == TouchPhase::Began) {
            if (*touchId < 0) *touchId = e.id, display.setFocus(self, e.id);
            return true;
        }
        // Moves change nothing, as there is no pressed look; any later phase of the held touch
        // releases it, but only Ended over the object counts as a tap.
        if (e.id != *touchId || e.phase == TouchPhase::Moved) return true;
        *touchId = -1;
        display.setFocus(nullptr, e.id);
        if (e.phase == TouchPhase::Ended && self->containsContentPoint({e.x, e.y}) && onTap) onTap();
        return true;
    });
}

CheckBox::CheckBox(platform::Platform& platform, platform::Group& parent, double left, double top,
                   double rowWidth, double rowHeight, bool checked)
    : checked_(checked) {
    auto& display = platform.display();
    view_ = display.newGroup(parent);
    view_->x = left, view_->y = top;
    constexpr double box = 24;
    on_ = display.newImage(*view_, themeImage(platform, "checkOn", "themes/theme_7/check_on.png"), box, box);
    off_ =
        display.newImage(*view_, themeImage(platform, "checkOff", "themes/theme_7/check_off.png"), box, box);
    // The images are placed by their centres: in a row 200 wide the 24-unit box is centred at 184,
    // which leaves 4 units to the row's right edge.
    for (auto& image : {on_, off_}) image->x = rowWidth - box / 2 - 4, image->y = rowHeight / 2;
    setChecked(checked);
    auto area = hitArea(display, *view_, rowWidth, rowHeight);
    area->setTouchListener([this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Ended) setChecked(!checked_);
        return true;
    });
}

void CheckBox::setChecked(bool on) {
    checked_ = on;
    on_->visible = on;
    off_->visible = !on;
}

std::shared_ptr<platform::Rect> drawTouchBlocker(platform::Platform& platform, platform::Group& parent,
                                                 platform::Color color, double alpha) {
    auto& display = platform.display();
    const auto& m = display.metrics();
    auto blocker = display.newRect(parent, m.visibleWidth, m.visibleHeight, color);
    blocker->anchorX = blocker->anchorY = 0;
    // The visible area may start away from (0, 0), hence the metrics origin; it is set in the
    // parent's coordinates, so a shifted parent would shift the cover too.
    blocker->x = m.originX, blocker->y = m.originY;
    blocker->alpha = alpha;
    blocker->setTouchListener([](const TouchEvent&) { return true; });
    return blocker;
}

void deliverLater(platform::Platform& platform, const std::shared_ptr<bool>& alive, std::function<void()> deliver) {
    // Held weakly so that the pending timer does not prolong the flag's life: releasing the flag
    // or setting it to false is enough to drop the delivery.
    std::weak_ptr<bool> weak = alive;
    platform.timers().after(0, [weak, deliver = std::move(deliver)] {
        auto flag = weak.lock();
        if (flag && *flag) deliver();
    });
}

}  // namespace services
