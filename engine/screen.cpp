#include "engine/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenMetrics computeScreenMetrics(int pixelWidth, int pixelHeight, double density) {
    ScreenMetrics m;
    // A zero-sized window (minimised on some systems) must not divide by zero.
    m.pixelWidth = std::max(pixelWidth, 1);
    m.pixelHeight = std::max(pixelHeight, 1);
    m.density = density > 0 && std::isfinite(density) ? density : 1;
    // The shown area: the whole screen, or the nearest shape the game is laid out for, centred.
    const int shownWidth =
        std::min(m.pixelWidth, std::max(1, static_cast<int>(std::lround(m.pixelHeight * widestShape))));
    const int shownHeight =
        std::min(m.pixelHeight, std::max(1, static_cast<int>(std::lround(m.pixelWidth / narrowestShape))));
    m.bandWidth = (m.pixelWidth - shownWidth) / 2;
    m.bandHeight = (m.pixelHeight - shownHeight) / 2;
    const double byWidth = shownWidth / contentWidth, byHeight = shownHeight / contentHeight;
    m.scale = std::max(byWidth, byHeight);
    // The axis that sets the scale shows the whole content: its origin is exactly 0.
    m.originX = byWidth >= byHeight ? 0 : (contentWidth - shownWidth / m.scale) / 2;
    m.originY = byWidth >= byHeight ? (contentHeight - shownHeight / m.scale) / 2 : 0;
    m.visibleWidth = contentWidth - 2 * m.originX;
    m.visibleHeight = contentHeight - 2 * m.originY;
    m.imageDensity = imageDensityFor(m.scale);
    return m;
}

double canvasPixelRatio(double cssWidth, double cssHeight, double screenRatio) {
    if (!(screenRatio > 0) || !std::isfinite(screenRatio)) screenRatio = 1;
    if (!(cssWidth >= 1) || !(cssHeight >= 1)) return screenRatio;
    // At a ratio of 1 the metrics' scale is CSS pixels per content point.
    const double cssPerPoint = computeScreenMetrics(static_cast<int>(std::lround(cssWidth)),
                                                    static_cast<int>(std::lround(cssHeight)))
                                   .scale;
    return std::min(screenRatio, std::max(1.0, largestImageDensity / cssPerPoint));
}

int imageDensityFor(double scale) {
    if (scale > 2 * 1.25) return 4;
    return scale >= 2 ? 2 : 1;
}

std::string resolutionPath(const std::string& path, int density) {
    if (density <= 1) return path;
    const std::string suffix = "@" + std::to_string(density) + "x";
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

std::string doubleResolutionPath(const std::string& path) {
    return resolutionPath(path, 2);
}

}  // namespace engine
