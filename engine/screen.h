// The logical 320 x 480 screen and how it covers a device screen of any proportions.
#pragma once
#include <string>

namespace engine {

inline constexpr double contentWidth = 320;   // logical points
inline constexpr double contentHeight = 480;  // logical points

// The shapes the game is laid out for, as width / height: portrait screens from 3:4 to 9:20. A
// screen outside them (a turned phone, a desktop window) shows the nearest of them whole, with bands
// beside it (or above and below it).
inline constexpr double widestShape = 3.0 / 4;
inline constexpr double narrowestShape = 9.0 / 20;

// The side of a touch area a fingertip hits reliably, in screen points (CSS pixels in a browser).
inline constexpr double fingerScreenPoints = 44;

struct ScreenMetrics {
    int pixelWidth = 320;        // device screen (or window) width in pixels
    int pixelHeight = 480;       // device screen (or window) height in pixels
    double scale = 1;            // device pixels per content point: just enough to cover the shown area
    double originX = 0;          // content x of the visible left edge (never negative)
    double originY = 0;          // content y of the visible top edge (never negative)
    double visibleWidth = 320;   // 320 - 2 * originX
    double visibleHeight = 480;  // 480 - 2 * originY
    int bandWidth = 0;           // device pixels left and right of the shown area (wider than 3:4)
    int bandHeight = 0;          // device pixels above and below it (narrower than 9:20)
    double density = 1;          // device pixels per screen point (per CSS pixel in a browser)
    int imageDensity = 1;        // the picture twins drawn: 1 (plain), 2 ("@2x") or 4 ("@4x")

    // A fingertip's touch area in content points: the side every button, row and close button reaches.
    double fingerSize() const { return fingerScreenPoints * density / scale; }
    double screenPoints(double points) const { return points * scale / density; }  // content -> screen
};

// Cover scaling for a screen of the given pixel size and density (device pixels per screen point),
// within the shapes the game is laid out for.
ScreenMetrics computeScreenMetrics(int pixelWidth, int pixelHeight, double density = 1);

// The picture twin for a screen of `scale` device pixels per point, as the real pixel size asks:
// plain below 2, "@2x" from 2, "@4x" where a "@2x" would be drawn more than a quarter enlarged.
int imageDensityFor(double scale);

inline constexpr int largestImageDensity = 4;  // the finest pictures there are ("@4x")

// The pixel ratio to draw a browser's canvas of cssWidth x cssHeight CSS pixels at, on a screen of
// `screenRatio` device pixels per CSS pixel: the screen's, but never finer than the largest pictures
// carry, where more pixels would cost the phone's GPU without adding detail (only texts gain).
double canvasPixelRatio(double cssWidth, double cssHeight, double screenRatio);

// "graphics/a.png" -> "graphics/a@2x.png": the double-resolution twin of an image file.
std::string doubleResolutionPath(const std::string& path);
// "graphics/a.png", 4 -> "graphics/a@4x.png"; density 1 gives the path itself.
std::string resolutionPath(const std::string& path, int density);

}  // namespace engine
