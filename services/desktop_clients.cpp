#include "services/desktop_clients.h"

namespace services {

using platform::TouchEvent;

std::shared_ptr<platform::Rect> drawTouchBlocker(platform::Platform& platform, platform::Group& parent,
                                                 platform::Color color, double alpha) {
    auto& display = platform.display();
    const auto& m = display.metrics();
    auto blocker = display.newRect(parent, m.visibleWidth, m.visibleHeight, color);
    blocker->anchorX = blocker->anchorY = 0;
    blocker->x = m.originX, blocker->y = m.originY;
    blocker->alpha = alpha;
    blocker->setTouchListener([](const TouchEvent&) { return true; });
    return blocker;
}

void deliverLater(platform::Platform& platform, const std::shared_ptr<bool>& alive,
                  std::function<void()> deliver) {
    std::weak_ptr<bool> weak = alive;
    platform.timers().after(0, [weak, deliver = std::move(deliver)] {
        auto flag = weak.lock();
        if (flag && *flag) deliver();
    });
}

}  // namespace services
