/*
 * Gives the desktop clients a touch-swallowing rectangle and a way to hand over an answer from a
 * timer, provided that the client still exists.
 */
#include "services/desktop_clients.h"

namespace services {

using engine::TouchEvent;

std::shared_ptr<engine::Rect> drawTouchBlocker(engine::Platform& platform, engine::Group& parent,
                                               engine::Color color, double alpha) {
    auto& display = platform.display();
    const auto& m = display.metrics();
    auto blocker = display.newRect(parent, m.visibleWidth, m.visibleHeight, color);
    // Anchored at the top left, so the visible origin can be used directly as its position.
    blocker->anchorX = blocker->anchorY = 0;
    blocker->x = m.originX, blocker->y = m.originY;
    blocker->alpha = alpha;
    blocker->setTouchListener([](const TouchEvent&) { return true; });
    return blocker;
}

void deliverLater(engine::Platform& platform, const std::shared_ptr<bool>& alive,
                  std::function<void()> deliver) {
    std::weak_ptr<bool> weak = alive;
    // The timer holds the flag weakly, so a pending answer does not prolong its life. Both an
    // expired flag and one set to false cancel the delivery.
    platform.timers().after(0, [weak, deliver = std::move(deliver)] {
        auto flag = weak.lock();
        if (flag && *flag) deliver();
    });
}

}  // namespace services
