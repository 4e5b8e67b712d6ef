// A Ui on the headless platform, a scene group to put widgets in and helpers to find, tap and
// photograph what the widgets drew.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/widgets/ui.h"

namespace widgets_test {

struct TouchCounter {  // a rect under the widgets that counts the touches reaching it
    std::shared_ptr<platform::Rect> rect;
    std::shared_ptr<int> touches = std::make_shared<int>(0);
};

class WidgetFixture : public ::testing::Test {
  protected:
    WidgetFixture() : WidgetFixture(platform::HeadlessPlatform::Options{}) {}
    explicit WidgetFixture(const platform::HeadlessPlatform::Options& options);

    platform::ui::Ui& ui() { return platform_->ui(); }
    platform::Display& display() { return platform_->display(); }
    platform::Group& scene() { return display().sceneLayer(); }
    platform::HeadlessPlatform& headless() { return *platform_; }

    TouchCounter touchCounter();  // covers the whole screen, under everything else
    // The topmost shown text that reads exactly `text`, or null.
    std::shared_ptr<platform::Text> shownText(const std::string& text);
    bool tapText(const std::string& text);                         // taps the centre of shownText(text)
    platform::Point centreOf(const platform::DisplayObject& obj);  // in content points
    std::string screenshot(const std::string& name);  // a PNG in the build folder; returns its path

    std::unique_ptr<platform::HeadlessPlatform> platform_;
};

inline bool samePixel(platform::Rgb a, platform::Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The first object named `name` under g, depth first, or null.
std::shared_ptr<platform::DisplayObject> findNamed(const platform::Group& g, const std::string& name);

}  // namespace widgets_test
