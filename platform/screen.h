// The logical 320 x 480 screen and how it covers a device screen of any proportions.
#pragma once
#include <string>

namespace platform {

inline constexpr double contentWidth = 320;   // logical points
inline constexpr double contentHeight = 480;  // logical points

struct ScreenMetrics {
    int pixelWidth = 320;          // device screen (or window) width in pixels
    int pixelHeight = 480;         // device screen (or window) height in pixels
    double scale = 1;              // device pixels per content point: just enough to cover the screen
    double originX = 0;            // content x of the visible left edge (never negative)
    double originY = 0;            // content y of the visible top edge (never negative)
    double visibleWidth = 320;     // 320 - 2 * originX
    double visibleHeight = 480;    // 480 - 2 * originY
    bool useDoubleImages = false;  // draw the "@2x" files
};

// Cover scaling for a screen of the given pixel size; `model` is the device's model name, which
// decides the "iPhone" taller-than-960 exception to the "@2x" choice.
ScreenMetrics computeScreenMetrics(int pixelWidth, int pixelHeight, const std::string& model);

// "graphics/a.png" -> "graphics/a@2x.png": the double-resolution twin of an image file.
std::string doubleResolutionPath(const std::string& path);

}  // namespace platform
