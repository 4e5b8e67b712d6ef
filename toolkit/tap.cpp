/*
 * Turns raw touch events into taps with one listener, whose state sits in shared pointers it
 * captures. Began stores the touch's id and takes its focus, and later events count only when they
 * carry that id. At the end the id and focus are cleared before the handler runs, so the handler
 * finds the object ready for a new touch.
 */
#include "toolkit/tap.h"

namespace toolkit {

void setTapRule(Display& display, const std::shared_ptr<DisplayObject>& object, std::function<void()> onTap,
                std::function<void(bool pressed)> showPressed) {
    object->fingerTarget = true;
    std::weak_ptr<DisplayObject> weak = object;
    auto tap = std::make_shared<std::function<void()>>(std::move(onTap));
    auto touchId = std::make_shared<int>(-1);  // the finger holding it down, -1 for none
    // The display is captured by reference and must outlive the listener. The object is captured
    // weakly: it holds this listener, so a strong pointer would keep it alive for ever.
    object->setTouchListener([&display, weak, tap, touchId, showPressed](const TouchEvent& e) {
        auto self = weak.lock();
        if (!self) return true;
        if (e.phase == TouchPhase::Began) {
            if (*touchId >= 0) return true;
            *touchId = e.id;
            display.setFocus(self, e.id);
            if (showPressed) showPressed(true);
            return true;
        }
        if (e.id != *touchId) return true;
        const bool over = self->inTouchArea({e.x, e.y}, display.metrics().fingerSize());
        if (e.phase == TouchPhase::Moved) {
            if (showPressed) showPressed(over);
            return true;
        }
        *touchId = -1;
        display.setFocus(nullptr, e.id);
        if (showPressed) showPressed(false);
        if (e.phase == TouchPhase::Ended && over && *tap) {
            // The handler may remove what holds this listener: a copy of its own.
            // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
            auto keep = tap;
            (*keep)();
        }
        return true;
    });
}

}  // namespace toolkit
