// The display's draw pass: the stage flattened into draws in stacking order, then drawn front to
// back in thought and back to front in fact, so that what opaque objects drawn later hide is not
// drawn at all. The order and the look stay exactly as a plain walk of the tree draws them.
#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "engine/display_object.h"
#include "engine/renderer.h"

namespace engine {

// What the last frame cost, for benchmarks and tests.
struct FrameStats {
    long long pixelsFilled = 0;   // device pixels the draws filled, overdraw counted each time
    long long pixelsBlended = 0;  // of which blended with what lay beneath (the rest replaced it)
    long long screenPixels = 0;   // device pixels of the target
    int objectsDrawn = 0;         // images, texts and rectangles drawn, wholly or in part
    int objectsSkipped = 0;       // left out: opaque objects drawn later hide them completely
    int objectsClipped = 0;       // drawn only where opaque objects drawn later leave them visible
};

class DrawPass {
  public:
    // Draws `stage` under `root` in one frame's draws (begin and end are the caller's), on a
    // target cleared to `cleared`. With `skipCovered` off every shown object is drawn, as the
    // plain walk of the tree does. Either way a large opaque object at full opacity, and a large
    // opaque first object over a black clear, replace what lies beneath instead of blending; and a
    // clip once set stays for the objects after it whose shown part lies inside it.
    void draw(Renderer& r, const Group& stage, const DrawContext& root, bool skipCovered,
              Color cleared = black);
    const FrameStats& stats() const { return stats_; }  // of the last draw

  private:
    struct Item {
        const DisplayObject* object;
        Quad quad;         // in device pixels, as drawnQuad gives it
        double alpha = 1;  // with the parents'
        Color tint;        // with the parents'
        double share = 1;  // of the quad that is filled: the outline's area, or all of it
        PixelRect reach;   // every pixel the draw may touch
        PixelRect bounds;  // of those, within the target
        PixelRect cover;   // pixels it surely hides (empty unless opaque, upright and at full opacity)
        PixelRect shown;   // the box of what later covers leave of it
        std::size_t firstPiece = 0, pieces = 1;  // the visible parts in pieces_; 0: skipped
        bool whole = true;                       // drawn without a clip
        std::span<const Point> outline;          // what of the quad is filled; empty: all of it
        bool large = false;                      // worth a clip of its own (see display_draw.cpp)
        bool opaque = false;                     // its texels are (a picture's drawn part, or a rectangle)
        bool full = false;                       // at full opacity
    };
    void collect(const Group& g, const DrawContext& ctx);
    void cull();
    void visibleParts(Item& item);
    bool replaces(const Item& item, bool first, Color cleared) const;

    std::vector<Item> items_;  // kept between frames: a steady frame allocates nothing
    std::vector<PixelRect> pieces_, scratch_, covers_;
    PixelRect target_;
    bool outlines_ = false;  // the renderer fills only pictures' outlines
    FrameStats stats_;
};

// Pixels of the quad inside clip; of the part `outline` marks (fractions of the quad), when given.
long long quadPixels(const Quad& quad, const PixelRect& clip, std::span<const Point> outline = {});

}  // namespace engine
