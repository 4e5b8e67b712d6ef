// A Ui on the headless platform, a scene group to put widgets in and helpers to find, tap and
// photograph what the widgets drew.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdl/sdl_renderer.h"
#include "support/test_platform.h"
#include "toolkit/ui.h"

namespace widgets_test {

struct TouchCounter {  // a rect under the widgets that counts the touches reaching it
    std::shared_ptr<engine::Rect> rect;
    std::shared_ptr<int> touches = std::make_shared<int>(0);
};

class WidgetFixture : public ::testing::Test {
  protected:
    WidgetFixture() : WidgetFixture(engine::TestPlatform::Options{}) {}
    explicit WidgetFixture(const engine::TestPlatform::Options& options);

    toolkit::Ui& ui() { return platform_->ui(); }
    engine::Display& display() { return platform_->display(); }
    engine::Group& scene() { return display().sceneLayer(); }
    engine::TestPlatform& headless() { return *platform_; }

    TouchCounter touchCounter();  // covers the whole screen, under everything else
    // The topmost shown text that reads exactly `text`, or null.
    std::shared_ptr<engine::Text> shownText(const std::string& text);
    bool tapText(const std::string& text);                     // taps the centre of shownText(text)
    engine::Point centreOf(const engine::DisplayObject& obj);  // in content points
    std::string screenshot(const std::string& name);           // a PNG in the build folder; returns its path

    std::unique_ptr<engine::TestPlatform> platform_;
};

inline bool samePixel(engine::Rgb a, engine::Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The first object named `name` under g, depth first, or null.
std::shared_ptr<engine::DisplayObject> findNamed(const engine::Group& g, const std::string& name);

}  // namespace widgets_test
