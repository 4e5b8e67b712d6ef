/*
 * Builds the test platform with a Ui on it and implements the helpers that find, tap and
 * photograph widgets. Searches walk the tree of display groups, and taps go through the platform's
 * touch input, so they hit whatever lies on top at that point.
 */
#include "widgets_fixture.h"

#include <functional>

namespace widgets_test {

using engine::DisplayObject;
using engine::Group;
using engine::Text;

WidgetFixture::WidgetFixture(const engine::TestPlatform::Options& options)
    : platform_(std::make_unique<engine::TestPlatform>(options)) {
    platform_->setUi(
        toolkit::makeUi(platform_->display(), platform_->tweens(), platform_->timers(), "themes/theme_7/"));
}

TouchCounter WidgetFixture::touchCounter() {
    TouchCounter c;
    c.rect = display().newRect(scene(), 320, 480, engine::Color{0.2, 0.3, 0.35});
    c.rect->anchorX = c.rect->anchorY = 0;
    // newRect adds the rect to the scene group, so it is taken out and put back at index 0 to lie
    // beneath the widgets already there.
    c.rect->removeSelf();
    scene().insert(0, c.rect);
    // The listener holds its own share of the count, which stays valid if the caller drops the
    // TouchCounter. Capturing c would make the rect own itself through its listener.
    auto touches = c.touches;
    c.rect->setTouchListener([touches](const engine::TouchEvent&) {
        ++*touches;
        return true;
    });
    return c;
}

std::shared_ptr<Text> WidgetFixture::shownText(const std::string& text) {
    std::shared_ptr<Text> found;
    // Later children lie on top: the last match in drawing order is the topmost.
    std::function<void(const Group&)> walk = [&](const Group& g) {
        for (const auto& child : g.children()) {
            if (auto t = std::dynamic_pointer_cast<Text>(child); t && t->text() == text && t->isShown())
                found = t;
            if (auto sub = std::dynamic_pointer_cast<Group>(child)) walk(*sub);
        }
    };
    walk(display().stage());
    return found;
}

// Local points start at the top left: a 200 by 36 object gives (100, 18) before conversion.
engine::Point WidgetFixture::centreOf(const DisplayObject& obj) {
    return obj.localToContent({obj.width() / 2, obj.height() / 2});
}

bool WidgetFixture::tapText(const std::string& text) {
    auto t = shownText(text);
    if (!t) return false;
    engine::Point p = centreOf(*t);
    headless().tap(p.x, p.y);
    return true;
}

std::string WidgetFixture::screenshot(const std::string& name) {
    std::string path = std::string(KZ_TEST_BINARY_DIR) + "/widgets-" + name + ".png";
    // EXPECT does not stop the test, so the path is returned even when saving fails.
    EXPECT_TRUE(headless().savePng(path)) << path;
    return path;
}

// Tests a child before its descendants and never g itself. Unlike shownText it ignores visibility
// and returns the first match, not the topmost.
std::shared_ptr<DisplayObject> findNamed(const Group& g, const std::string& name) {
    for (const auto& child : g.children()) {
        if (child->name == name) return child;
        if (auto sub = std::dynamic_pointer_cast<Group>(child))
            if (auto hit = findNamed(*sub, name)) return hit;
    }
    return nullptr;
}

}  // namespace widgets_test
