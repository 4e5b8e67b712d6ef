// What a drawing backend does for the display tree. The SDL backend implements it on a window or on
// an offscreen software surface; both run the same display code above it.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/screen.h"
#include "engine/types.h"

namespace engine {

class Texture {  // a picture the backend can draw; made only by a Renderer
  public:
    virtual ~Texture() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // Every pixel of the part (as fractions of the size) fully opaque: drawn at full opacity, the
    // part hides whatever lies beneath its quad. False when not known.
    virtual bool opaquePart(double x, double y, double width, double height) const {
        (void)x, (void)y, (void)width, (void)height;
        return false;
    }
    bool opaque() const { return opaquePart(0, 0, 1, 1); }  // the whole picture
    // The convex outline around every texel with any alpha, as fractions of the size, in order
    // around it; empty when nothing outside it is known to be clear (draw the whole quad).
    virtual std::span<const Point> outline() const { return {}; }
};

// The largest texture side, in pixels, that every phone GPU we aim at accepts; texts stay within it.
inline constexpr int maxTextureSide = 4096;

// A rectangle of device pixels, from (left, top) up to but not including (right, bottom).
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    long long area() const { return empty() ? 0 : static_cast<long long>(right - left) * (bottom - top); }
    bool operator==(const PixelRect&) const = default;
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
    double partX = 0, partY = 0, partWidth = 1,
           partHeight = 1;  // texture part drawn, as fractions of its size
    // Drawn without blending, its colour times its opacity: the same pixels as blending where the
    // picture is opaque at full opacity, or where only a black clear lies beneath it. A backend may
    // blend all the same.
    bool replace = false;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual const ScreenMetrics& metrics() const = 0;  // the screen the renderer draws on
    // Loads a PNG file (path as given; the caller has chosen plain or "@2x"); null when it fails.
    virtual std::shared_ptr<Texture> loadImage(const std::string& path) = 0;
    // Loads pictures drawn many times side by side (the falling stars), in the order given (null
    // where one fails): into one texture where the backend then draws a run of them in one batch,
    // each on its own elsewhere. They draw exactly as pictures loaded one by one do.
    virtual std::vector<std::shared_ptr<Texture>> loadImages(const std::vector<std::string>& paths) {
        std::vector<std::shared_ptr<Texture>> textures;
        for (const std::string& path : paths) textures.push_back(loadImage(path));
        return textures;
    }
    // Draws a text into a texture at the screen's scale; null for an empty text or a missing font.
    virtual std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& text) = 0;
    virtual Size measureText(const TextStyle& style, const std::string& text) = 0;  // in points
    virtual void beginFrame(Color background) = 0;
    virtual void drawTexture(const Texture& texture, const Quad& quad, double alpha, Color tint) = 0;
    virtual void fillQuad(const Quad& quad, Color color, double alpha) = 0;
    // Limits the draws that follow to `clip` (null: the whole target); false when the backend
    // cannot clip without changing a pixel inside the clip, and so draws whole. Only a saving: the
    // display clips away what opaque objects drawn later cover anyway.
    virtual bool setClip(const PixelRect* clip) {
        (void)clip;
        return false;
    }
    // Whether a whole picture with an outline is drawn as that polygon only (it blends the same:
    // what lies outside is clear), rather than as its quad.
    virtual bool drawsOutlines() const { return false; }
    virtual void endFrame() = 0;  // shows the frame (window) or keeps it for reading (offscreen)
};

}  // namespace engine
