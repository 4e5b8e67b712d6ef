/*
 * Fits the 320 x 480 content over a screen and names the double-size image files.
 */
#include "platform/screen.h"

#include <algorithm>

namespace platform {

ScreenMetrics computeScreenMetrics(int pixelWidth, int pixelHeight, const std::string& model) {
    ScreenMetrics m;
    // A zero-sized window (minimised on some systems) must not divide by zero.
    m.pixelWidth = std::max(pixelWidth, 1);
    m.pixelHeight = std::max(pixelHeight, 1);
    // The larger ratio wins, so the content covers the screen and the overhang is cut evenly: 640
    // x 960 gives 2 both ways, while 640 x 1200 gives 2.5, a visible width of 256 and an originX
    // of 32.
    m.scale = std::max(m.pixelWidth / contentWidth, m.pixelHeight / contentHeight);
    m.originX = std::max(0.0, (contentWidth - m.pixelWidth / m.scale) / 2);
    m.originY = std::max(0.0, (contentHeight - m.pixelHeight / m.scale) / 2);
    m.visibleWidth = contentWidth - 2 * m.originX;
    m.visibleHeight = contentHeight - 2 * m.originY;
    const bool tallIphone = model == "iPhone" && m.pixelHeight > 960;
    m.useDoubleImages = m.scale >= 2 && !tallIphone;
    return m;
}

std::string doubleResolutionPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // Without a slash, slash + 1 wraps to 0, so a leading dot is no extension either.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        return path + "@2x";
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

}  // namespace platform
