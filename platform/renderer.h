// What a drawing backend does for the display tree. The SDL backend implements it on a window or on
// an offscreen software surface; both run the same display code above it.
#pragma once
#include <memory>
#include <string>

#include "platform/screen.h"
#include "platform/types.h"

namespace platform {

class Texture {  // a picture the backend can draw; made only by a Renderer
public:
    virtual ~Texture() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font = "system";  // a font name of fonts/fonts.json, e.g. "CF Samurai Bob"
    double size = 12;             // in points
    double wrapWidth = 0;         // in points; 0 = one line
    TextAlign align = TextAlign::Left;
    bool operator==(const TextStyle&) const = default;
};

// A textured or filled quad in device pixels: the anchor point (ax, ay in 0..1 of the quad) sits at
// (x, y), the quad is width x height and turned by rotation degrees clockwise about that point.
struct Quad {
    double x = 0, y = 0;
    double width = 0, height = 0;
    double anchorX = 0.5, anchorY = 0.5;
    double rotation = 0;
    double partX = 0, partY = 0, partWidth = 1, partHeight = 1;  // texture part drawn, as fractions of its size
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const ScreenMetrics& metrics() const = 0;  // the screen the renderer draws on
    // Loads a PNG file (path as given; the caller has chosen plain or "@2x"); null when it fails.
    virtual std::shared_ptr<Texture> loadImage(const std::string& path) = 0;
    // Draws a text into a texture at the screen's scale; null for an empty text or a missing font.
    virtual std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& text) = 0;
    virtual Size measureText(const TextStyle& style, const std::string& text) = 0;  // in points
    virtual void beginFrame(Color background) = 0;
    virtual void drawTexture(const Texture& texture, const Quad& quad, double alpha, Color tint) = 0;
    virtual void fillQuad(const Quad& quad, Color color, double alpha) = 0;
    virtual void endFrame() = 0;  // shows the frame (window) or keeps it for reading (offscreen)
};

}  // namespace platform
