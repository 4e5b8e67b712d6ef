// Drawing with the theme: framed panels from theme images (stretched whole or as 9 slices), with
// plain rectangles in the theme's colours wherever an image file cannot be loaded; themed labels.
#pragma once
#include <memory>
#include <string>

#include "engine/display.h"
#include "toolkit/context.h"
#include "toolkit/engine_names.h"

namespace toolkit {

// Draws theme image `name` at w x h as a new group in `parent` with its top-left at (x, y).
std::shared_ptr<Group> drawSkin(UiContext& ctx, Group& parent, const std::string& name, double x, double y,
                                double w, double h);
// A content point in the coordinates of a group made by drawSkin: (0,0) is its top-left corner.
Point skinLocal(const Group& skin, Point content);

// Theme icon N centred at (cx, cy), size x size. When its file is missing: a small accent badge,
// or nothing (null) when `badge` is false.
std::shared_ptr<DisplayObject> drawIcon(UiContext& ctx, Group& parent, int icon, double cx, double cy,
                                        double size, bool badge = true);
// An image file (not from the theme) centred at (cx, cy); a plain square when it cannot be loaded.
std::shared_ptr<DisplayObject> drawPicture(UiContext& ctx, Group& parent, const std::string& path, double cx,
                                           double cy, double w, double h);

struct LabelStyle {
    std::string font;                   // a font name of fonts/fonts.json
    double size = 14;                   // points
    Color color;                        // of the glyphs
    double wrapWidth = 0;               // 0: one line
    TextAlign align = TextAlign::Left;  // of wrapped lines
};
// A text with its anchor (ax, ay in 0..1 of its box) at (x, y).
std::shared_ptr<Text> drawLabel(UiContext& ctx, Group& parent, const std::string& text,
                                const LabelStyle& style, double x, double y, double ax, double ay);

// A full-screen black layer at the theme's dim opacity that takes every touch it is offered.
std::shared_ptr<Rect> drawDimLayer(UiContext& ctx, Group& parent, double alpha);

}  // namespace toolkit
