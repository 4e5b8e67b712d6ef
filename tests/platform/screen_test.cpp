/*
 * Checks how the 320 x 480 content is fitted to screens of various sizes, and how the path of a
 * double-resolution picture is formed. A table of screens runs through one parameterised test,
 * which checks the expected numbers and the relations between them; plain tests cover the special
 * cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace platform {
namespace {

struct MetricsCase {
    int width, height;
    const char* model;
    // The scale is the larger of width / 320 and height / 480; the origin is what is cut at the
    // left or the top, in content points.
    double scale, originX, originY;
    bool doubleImages;
};

class ScreenMetricsTest : public testing::TestWithParam<MetricsCase> {};

TEST_P(ScreenMetricsTest, CoversTheScreenAndCentresTheContent) {
    const MetricsCase c = GetParam();
    const ScreenMetrics m = computeScreenMetrics(c.width, c.height, c.model);
    EXPECT_NEAR(m.scale, c.scale, 1e-9);
    EXPECT_NEAR(m.originX, c.originX, 1e-9);
    EXPECT_NEAR(m.originY, c.originY, 1e-9);
    EXPECT_NEAR(m.visibleWidth, 320 - 2 * c.originX, 1e-9);
    EXPECT_NEAR(m.visibleHeight, 480 - 2 * c.originY, 1e-9);
    EXPECT_EQ(m.useDoubleImages, c.doubleImages);
    // The visible area is exactly what the screen shows.
    EXPECT_NEAR(m.visibleWidth * m.scale, std::min<double>(c.width, 320 * m.scale), 1e-6);
    EXPECT_NEAR(m.visibleHeight * m.scale, std::min<double>(c.height, 480 * m.scale), 1e-6);
    // The scale fits one axis exactly, so at most the other is cut.
    EXPECT_TRUE(m.originX == 0 || m.originY == 0);
}

// The two 640 x 1136 rows differ only in the model, which decides whether double images are used
// there.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenMetricsTest,
    testing::Values(MetricsCase{320, 480, "Desktop", 1, 0, 0, false},
                    MetricsCase{640, 960, "Desktop", 2, 0, 0, true},
                    MetricsCase{640, 960, "iPhone", 2, 0, 0, true},  // not taller than 960
                    MetricsCase{768, 1024, "iPad", 2.4, 0, 240 - 1024 / 4.8, true},
                    MetricsCase{640, 1136, "iPhone", 1136 / 480.0, 160 - 320 * 480 / 1136.0, 0, false},
                    MetricsCase{640, 1136, "Android", 1136 / 480.0, 160 - 320 * 480 / 1136.0, 0, true},
                    MetricsCase{480, 800, "Android", 800 / 480.0, 160 - 480 * 480 / 1600.0, 0, false},
                    MetricsCase{1080, 1920, "Android", 4, 160 - 1080 / 8.0, 0, true},
                    MetricsCase{1000, 480, "Desktop", 3.125, 0, 240 - 480 / 6.25, true}),
    [](const testing::TestParamInfo<MetricsCase>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + info.param.model;
    });

TEST(ScreenMetrics, IpadNumbers) {
    const ScreenMetrics m = computeScreenMetrics(768, 1024, "iPad");
    EXPECT_NEAR(m.visibleHeight, 426.6667, 1e-4);
    EXPECT_NEAR(m.originY, 26.6667, 1e-4);
}

TEST(ScreenMetrics, ZeroSizedWindowStaysFinite) {
    const ScreenMetrics m = computeScreenMetrics(0, 0, "Desktop");
    EXPECT_GT(m.scale, 0);
    // A scale of 0 would make the origin 0 / 0 here, which is NaN.
    EXPECT_TRUE(std::isfinite(m.originX) && std::isfinite(m.originY));
}

// The last dot counts, but only within the file name: the one in y.z belongs to a folder.
TEST(DoubleResolutionPath, GoesBeforeTheExtension) {
    EXPECT_EQ(doubleResolutionPath("graphics/a.png"), "graphics/a@2x.png");
    EXPECT_EQ(doubleResolutionPath("/x/y.z/star1_big.png"), "/x/y.z/star1_big@2x.png");
    EXPECT_EQ(doubleResolutionPath("/x/y.z/noext"), "/x/y.z/noext@2x");
    EXPECT_EQ(doubleResolutionPath("a.b.png"), "a.b@2x.png");
}

}  // namespace
}  // namespace platform
