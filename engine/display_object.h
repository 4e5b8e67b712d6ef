// Display objects: images, texts, rectangles and groups with anchors, opacity, tint, scale,
// rotation and stacking order. Coordinates are content points (320 x 480, origin top-left, y down);
// rotation is in degrees, clockwise. Made by the Display (display.h).
#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/affine.h"
#include "engine/renderer.h"
#include "engine/types.h"

namespace engine {

class Group;
class Display;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;            // content coordinates now
    double xStart = 0, yStart = 0;  // content coordinates where the touch began
    int id = 0;                     // one id per finger, the same for all phases of one touch
};

// Returns true when the touch is handled: it then reaches nothing that lies below.
using TouchListener = std::function<bool(const TouchEvent&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    virtual ~DisplayObject() = default;

    double x = 0, y = 0;                  // where the anchor point sits, in the parent's coordinates
    double anchorX = 0.5, anchorY = 0.5;  // 0 = left/top edge, 1 = right/bottom edge
    double xScale = 1, yScale = 1;
    double rotation = 0;  // degrees clockwise
    double alpha = 1;     // 0 transparent .. 1 opaque
    Color tint = white;   // multiplies the colours; white = none
    bool visible = true;
    std::string name;  // free label for tests and debugging
    // A fingertip's target: where it is drawn smaller than Display::fingerSize() either way, its touch
    // area reaches that far, centred on its box (the look unchanged).
    bool fingerTarget = false;

    virtual double width() const { return width_; }    // unscaled size in points
    virtual double height() const { return height_; }  // unscaled size in points
    void setSize(double w, double h) { width_ = w, height_ = h; }

    Group* parent() const { return parent_; }
    bool isRemoved() const { return parent_ == nullptr; }  // not (or no longer) on the display
    void removeSelf();  // takes it off the display; tweens on it stop silently
    void toFront();     // to the top of its parent's stack

    void setTouchListener(TouchListener listener) { touchListener_ = std::move(listener); }
    bool hasTouchListener() const { return static_cast<bool>(touchListener_); }
    bool deliverTouch(const TouchEvent& e);  // runs the listener (a copy: it may replace itself)

    // Placement helpers that keep the anchor: put the left/right/top edge of the scaled bounds at v.
    void setLeft(double v);
    void setRight(double v);
    void setTop(double v);
    void setCenterY(double v);
    double scaledWidth() const { return width() * xScale; }
    double scaledHeight() const { return height() * yScale; }

    Point contentToLocal(Point p) const;  // inverse of this object's (and its parents') transform
    Point localToContent(Point p) const;  // local: (0,0) is the top-left corner of the unscaled box
    // Hit test against the object's own box (turned with it); alpha does not matter, visible does.
    virtual bool containsContentPoint(Point p) const;
    // Its touch area: its box, grown to `fingerSize` content points either way for a finger target.
    bool inTouchArea(Point p, double fingerSize) const;
    bool isShown() const;  // visible here and in every parent, and attached to the stage

    Affine localTransform() const;    // local coordinates -> the parent's coordinates
    Affine contentTransform() const;  // local coordinates -> content coordinates

    // `ctx` is the parent's; the object composes its own transform, alpha and tint with it.
    virtual void draw(Renderer& r, const DrawContext& ctx) const;
    // The device quad, opacity and tint `draw` would use under `ctx`; false when it would draw
    // nothing. The display's draw pass reads it to skip what is hidden, then draws with drawAt;
    // groups draw nothing of their own.
    virtual bool drawnQuad(const DrawContext& ctx, Quad& quad, double& alpha, Color& tint) const;
    // Draws with what drawnQuad gave (the draw pass computes it once a frame).
    virtual void drawAt(Renderer& r, const Quad& quad, double alpha, Color tint) const = 0;
    virtual bool opaque() const { return false; }  // at full opacity it hides everything under its box
    // The part of its quad that can show, as fractions of the quad, when a renderer that draws
    // outlines fills only that (a whole picture's outline); empty: the whole quad.
    virtual std::span<const Point> drawnOutline() const { return {}; }

  protected:
    // The unscaled box in local coordinates and the local point that sits at (x, y). Most objects
    // have the box at (0,0) and the anchor as pivot; a group's box is its children's bounds and its
    // pivot its own origin (groups ignore anchors: children are placed from the group's (0,0)).
    struct Box {
        double left, top, width, height;
    };
    virtual Box localBox() const { return {0, 0, width(), height()}; }
    virtual Point pivot() const { return {anchorX * width(), anchorY * height()}; }
    // The quad a textured or filled object draws; false when it would be invisible.
    bool deviceQuad(const DrawContext& ctx, Quad& quad, double& alpha, Color& tint) const;

    double width_ = 0, height_ = 0;

  private:
    friend class Group;
    Group* parent_ = nullptr;
    TouchListener touchListener_;
};

class Group : public DisplayObject {
  public:
    Group() { anchorX = 0, anchorY = 0; }
    void insert(std::shared_ptr<DisplayObject> child);                     // on top of the stack
    void insert(std::size_t index, std::shared_ptr<DisplayObject> child);  // at a stack position
    void remove(DisplayObject* child);
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    std::size_t indexOf(const DisplayObject* child) const;  // children().size() when absent
    double width() const override;                          // extent of the children's bounds
    double height() const override;
    bool containsContentPoint(Point p) const override;  // any shown child contains it (the stage: any point)
    void draw(Renderer& r, const DrawContext& ctx) const override;
    bool drawnQuad(const DrawContext&, Quad&, double&, Color&) const override { return false; }
    void drawAt(Renderer&, const Quad&, double, Color) const override {}
    // What the children are drawn with, from the parent's `ctx`; false when the group is transparent.
    bool childContext(const DrawContext& ctx, DrawContext& children) const;

  protected:
    Box localBox() const override;  // the children's bounds in the group's coordinates
    Point pivot() const override { return {0, 0}; }

  private:
    friend class DisplayObject;
    friend class Display;
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool isStage_ = false;  // the root: shown, and its listener hears every unhandled touch
};

class Image : public DisplayObject {
  public:
    std::string path;                  // as the game named it ("graphics/x.png"), before the "@2x" choice
    std::shared_ptr<Texture> texture;  // null when the file could not be loaded: draws nothing
    // The part of the texture drawn, as fractions of its size (9-slice frames draw pieces of one file).
    double partX = 0, partY = 0, partWidth = 1, partHeight = 1;
    bool drawnQuad(const DrawContext& ctx, Quad& quad, double& alpha, Color& tint) const override;
    void drawAt(Renderer& r, const Quad& quad, double alpha, Color tint) const override;
    bool opaque() const override {
        return texture && texture->opaquePart(partX, partY, partWidth, partHeight);
    }
    std::span<const Point> drawnOutline() const override;  // the texture's, when drawn whole
};

class Text : public DisplayObject {
  public:
    Color color = white;
    const std::string& text() const { return text_; }
    void setText(const std::string& t);  // re-measures; the texture is redrawn only when it changed
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& s);  // font, size, wrapping, alignment; redrawn only when changed
    bool drawnQuad(const DrawContext& ctx, Quad& quad, double& alpha, Color& tint) const override;
    void drawAt(Renderer& r, const Quad& quad, double alpha, Color tint) const override;
    int textureRenders() const { return renders_; }  // how often the text was drawn anew
    // The texture's size in pixels (0 x 0 before the first draw). Drawn at the screen's scale; a
    // text that would pass maxTextureSide that way is drawn at the size it shows, within the bound.
    Size texturePixels() const;

  private:
    friend class Display;
    Renderer* renderer_ = nullptr;
    TextStyle style_;
    std::string text_;
    mutable std::shared_ptr<Texture> texture_;
    mutable bool dirty_ = true;
    mutable int renders_ = 0;
    mutable double renderedScale_ = 0;   // the screen scale the texture was drawn at
    mutable double renderedShrink_ = 1;  // below 1: drawn smaller than the screen's scale, to fit
    void measure();
    double shrinkFor(const Quad& quad, double scale) const;
};

class Rect : public DisplayObject {
  public:
    Color fill = white;
    void drawAt(Renderer& r, const Quad& quad, double alpha, Color tint) const override;
    bool opaque() const override { return true; }
};

}  // namespace engine
