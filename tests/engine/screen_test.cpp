#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/screen.h"

namespace engine {
namespace {

struct MetricsCase {
    const char* name;
    int width, height;
    double scale, originX, originY;
    int bandWidth, bandHeight;
    int imageDensity;
};

class ScreenMetricsTest : public testing::TestWithParam<MetricsCase> {};

TEST_P(ScreenMetricsTest, CoversTheShownAreaAndCentresTheContent) {
    const MetricsCase c = GetParam();
    const ScreenMetrics m = computeScreenMetrics(c.width, c.height);
    EXPECT_NEAR(m.scale, c.scale, 1e-9);
    EXPECT_NEAR(m.originX, c.originX, 1e-9);
    EXPECT_NEAR(m.originY, c.originY, 1e-9);
    EXPECT_NEAR(m.visibleWidth, 320 - 2 * c.originX, 1e-9);
    EXPECT_NEAR(m.visibleHeight, 480 - 2 * c.originY, 1e-9);
    EXPECT_EQ(m.bandWidth, c.bandWidth);
    EXPECT_EQ(m.bandHeight, c.bandHeight);
    EXPECT_EQ(m.imageDensity, c.imageDensity);
    // The visible area is exactly what the screen shows between its bands.
    EXPECT_NEAR(m.visibleWidth * m.scale, c.width - 2 * c.bandWidth, 1.0);
    EXPECT_NEAR(m.visibleHeight * m.scale, c.height - 2 * c.bandHeight, 1.0);
    EXPECT_TRUE(m.originX == 0 || m.originY == 0);
    // What is shown is never wider than 3:4 nor narrower than 9:20.
    EXPECT_LE(m.visibleWidth / m.visibleHeight, widestShape + 1e-3);
    EXPECT_GE(m.visibleWidth / m.visibleHeight, narrowestShape - 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenMetricsTest,
    testing::Values(MetricsCase{"window", 320, 480, 1, 0, 0, 0, 0, 1},
                    MetricsCase{"retina", 640, 960, 2, 0, 0, 0, 0, 2},
                    MetricsCase{"ipad", 768, 1024, 2.4, 0, 240 - 1024 / 4.8, 0, 0, 2},
                    MetricsCase{"iphone5", 640, 1136, 1136 / 480.0, 160 - 320 * 480 / 1136.0, 0, 0, 0, 2},
                    MetricsCase{"android", 480, 800, 800 / 480.0, 160 - 480 * 480 / 1600.0, 0, 0, 0, 1},
                    MetricsCase{"fullhd", 1080, 1920, 4, 160 - 1080 / 8.0, 0, 0, 0, 4},
                    // Ratio 3 at 390 x 844: the "@4x" twins where there are some.
                    MetricsCase{"iphone14", 1170, 2532, 2532 / 480.0, 160 - 1170 * 240 / 2532.0, 0, 0, 0, 4},
                    // Turned: the 3:4 view whole, with bands of 2532 - 878 pixels beside it.
                    MetricsCase{"turned", 2532, 1170, 878 / 320.0, 0, 240 - 1170 * 160 / 878.0, 827, 0, 4},
                    MetricsCase{"desktop", 1000, 480, 360 / 320.0, 0, 240 - 480 * 160 / 360.0, 320, 0, 1},
                    // Narrower than 9:20: the 9:20 view, bands above and below.
                    MetricsCase{"tall", 900, 2400, 900 / 216.0, 52, 0, 0, 200, 4}),
    [](const testing::TestParamInfo<MetricsCase>& info) { return std::string(info.param.name); });

TEST(ScreenMetrics, IpadNumbers) {
    const ScreenMetrics m = computeScreenMetrics(768, 1024);
    EXPECT_NEAR(m.visibleHeight, 426.6667, 1e-4);
    EXPECT_NEAR(m.originY, 26.6667, 1e-4);
}

TEST(ScreenMetrics, ZeroSizedWindowStaysFinite) {
    const ScreenMetrics m = computeScreenMetrics(0, 0);
    EXPECT_GT(m.scale, 0);
    EXPECT_TRUE(std::isfinite(m.originX) && std::isfinite(m.originY));
}

TEST(ScreenMetrics, AFingertipIsFortyFourScreenPointsWhateverThePixels) {
    struct Case {
        int width, height;
        double density;
        double fingerPoints;  // in content points
    };
    for (const Case c : {Case{640, 960, 2, 44}, Case{1170, 2532, 3, 44 * 480 / 844.0},
                         Case{750, 1334, 2, 44 * 480 / 667.0}, Case{2532, 1170, 3, 44 * 320 / 292.6667}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const ScreenMetrics m = computeScreenMetrics(c.width, c.height, c.density);
        EXPECT_NEAR(m.fingerSize(), c.fingerPoints, 1e-3);
        EXPECT_NEAR(m.screenPoints(m.fingerSize()), fingerScreenPoints, 1e-9);
    }
}

TEST(ScreenMetrics, PicturesFollowTheRealPixelSize) {
    struct Case {
        double scale;
        int density;
    };
    for (const Case c : {Case{1, 1}, Case{1.99, 1}, Case{2, 2}, Case{2.5, 2}, Case{2.51, 4}, Case{5.3, 4}})
        EXPECT_EQ(imageDensityFor(c.scale), c.density) << c.scale;
}

TEST(CanvasPixelRatio, TheScreensButNoFinerThanTheLargestPictures) {
    struct Case {
        double cssWidth, cssHeight, screenRatio, canvasRatio;
    };
    for (const Case c :
         {Case{390, 844, 3, 4 * 480 / 844.0},  // a phone: pictures carry 2.27 pixels a CSS pixel
          Case{390, 844, 2, 2},                // coarser than that: the screen's own
          Case{320, 480, 2, 2},                // the 2:3 screen at 2: 4 pixels a point
          Case{1280, 720, 1, 1},               // a desktop window
          Case{2560, 1440, 2, 4 / 3.375},      // a large one: the 3:4 view 3.375 CSS px a point
          Case{3000, 4500, 2, 1},              // never below one pixel a CSS pixel
          Case{844, 390, 3, 3}}) {             // turned, the game is small: the screen's
        SCOPED_TRACE(std::to_string(c.cssWidth) + "x" + std::to_string(c.cssHeight) + " at " +
                     std::to_string(c.screenRatio));
        const double ratio = canvasPixelRatio(c.cssWidth, c.cssHeight, c.screenRatio);
        EXPECT_NEAR(ratio, c.canvasRatio, 1e-3);
        // Drawn at that ratio (above the floor of 1), the screen asks for no finer pictures than there are.
        if (ratio <= 1) continue;
        const ScreenMetrics m = computeScreenMetrics(static_cast<int>(c.cssWidth * ratio),
                                                     static_cast<int>(c.cssHeight * ratio), ratio);
        EXPECT_LE(m.scale, largestImageDensity + 0.02);
    }
    EXPECT_EQ(canvasPixelRatio(0, 0, 3), 3);  // a canvas not laid out yet keeps the screen's ratio
}

TEST(ResolutionPath, GoesBeforeTheExtension) {
    EXPECT_EQ(doubleResolutionPath("graphics/a.png"), "graphics/a@2x.png");
    EXPECT_EQ(doubleResolutionPath("/x/y.z/star1_big.png"), "/x/y.z/star1_big@2x.png");
    EXPECT_EQ(doubleResolutionPath("/x/y.z/noext"), "/x/y.z/noext@2x");
    EXPECT_EQ(doubleResolutionPath("a.b.png"), "a.b@2x.png");
    EXPECT_EQ(resolutionPath("graphics/a.png", 4), "graphics/a@4x.png");
    EXPECT_EQ(resolutionPath("graphics/a.png", 1), "graphics/a.png");
}

}  // namespace
}  // namespace engine
