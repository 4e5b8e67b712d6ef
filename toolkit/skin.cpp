/*
 * Turns theme names, icon numbers and picture paths into display objects, and falls back to plain
 * shapes when a texture does not load. drawSkin() first makes one image: with no inset it stays
 * stretched over the whole size, with an inset drawSliced() cuts it into up to nine pieces, and
 * without a texture drawPlain() replaces it with boxes. The image helpers create the object first
 * and then look at its texture, so a failed one has to be removed again. Two small functions at
 * the end look after the context's list of modals.
 */
#include "toolkit/skin.h"

#include <algorithm>
#include <map>

namespace toolkit {
namespace {

Color shade(Color c, double f) {
    return Color{c.r * f, c.g * f, c.b * f};
}

// How a theme image looks when its file is missing: a filled box, a border, a strip at the top.
struct Plain {
    Color fill{0.8, 0.8, 0.8};
    double alpha = 1;
    Color border{0, 0, 0};
    double borderWidth = 0;
    Color strip{0, 0, 0};
    double stripHeight = 0;
};

// The values follow the order of Plain's fields, and those left out keep their defaults: {accent,
// 0.45} has neither border nor strip. A name not listed here gets the grey default box.
Plain plainLook(const Theme& t, const std::string& name) {
    const Color ink{0.13, 0.1, 0.1};
    const Color paper{0.97, 0.95, 0.9};
    const Color accent = t.accentColor;
    if (name == "progressTrack") return {{0.22, 0.2, 0.19}, 1, {0.06, 0.05, 0.05}, 1};
    if (name == "progressFill") return {accent, 1, shade(accent, 0.6), 1};
    if (name == "iconBar") return {{0.1, 0.09, 0.1}, 1, {}, 0, accent, 2};
    if (name == "iconSelected") return {accent, 0.45};
    if (name == "listBackground") return {{1, 1, 1}, 1, {0.72, 0.7, 0.68}, 1};
    if (name == "scrollBar") return {accent, 0.85};
    if (name == "window") return {paper, 1, ink, 2, ink, 36};
    if (name == "dialog" || name == "alert") return {paper, 1, ink, 2};
    if (name == "button") return {accent, 1, shade(accent, 0.55), 1};
    if (name == "buttonPressed") return {shade(accent, 0.7), 1, shade(accent, 0.4), 1};
    if (name == "closeButton") return {shade(accent, 0.85), 1, {1, 1, 1}, 2};
    if (name == "textInput") return {{1, 1, 1}, 1, {0.55, 0.5, 0.45}, 1};
    return {};
}

void drawPlain(UiContext& ctx, Group& g, const Plain& p, double w, double h) {
    auto box = [&](double x, double y, double bw, double bh, Color c) {
        if (bw <= 0 || bh <= 0) return;
        auto r = ctx.display.newRect(g, bw, bh, c);
        r->anchorX = r->anchorY = 0;
        r->x = x, r->y = y;
        r->alpha = p.alpha;
    };
    // The border is a full-size box with the fill laid over it, b smaller on each side. Half the
    // size is the limit: a box 3 wide with a border of 2 gets b = 1.5, which leaves no fill to
    // draw.
    double b = std::min({p.borderWidth, w / 2, h / 2});
    if (b > 0) box(0, 0, w, h, p.border);
    box(b, b, w - 2 * b, h - 2 * b, p.fill);
    // The strip's height counts from the outer edge, so a height of 36 with a border of 2 fills y
    // from 2 to 36.
    if (p.stripHeight > 0) box(b, b, w - 2 * b, std::min(p.stripHeight, h) - b, p.strip);
}

void showPart(Image& img, double fx, double fy, double fw, double fh) {
    img.partX = fx, img.partY = fy, img.partWidth = fw, img.partHeight = fh;
}

// An image of `path` at w x h, top-left anchored (the display shares one texture per file).
std::shared_ptr<Image> themeImage(UiContext& ctx, Group& parent, const std::string& path, double w,
                                  double h) {
    auto img = ctx.display.newImage(parent, path, w, h);
    img->anchorX = img->anchorY = 0;
    return img;
}

// The density of the twin the display chose for path ("@2x": two pixels a point).
double pixelsPerPoint(UiContext& ctx, const std::string& path) {
    const std::string full = ctx.display.resolveImagePath(path);
    // A file with neither ending counts as one pixel a point.
    for (int density : {4, 2})
        if (full.ends_with("@" + std::to_string(density) + "x.png")) return density;
    return 1;
}

void drawSliced(UiContext& ctx, Group& g, const ThemeImage& ti, const std::shared_ptr<Image>& first, double w,
                double h) {
    // Needs a loaded texture; drawSkin() checks that before it calls.
    const Texture& tex = *first->texture;
    double density = pixelsPerPoint(ctx, ti.path);
    // The inset is in points but the part is a fraction of the texture's pixels. An inset of 12 at
    // density 2 on a texture 96 pixels wide gives 24 / 96 = 0.25. The cap of 0.5 keeps the two
    // sides from overlapping in the texture.
    double fx = std::min(0.5, ti.inset * density / std::max(1, tex.pixelWidth()));
    double fy = std::min(0.5, ti.inset * density / std::max(1, tex.pixelHeight()));
    // On screen the corners keep the inset's size unless the panel is too small: at width 20 an
    // inset of 12 becomes 10, and the middle column, now 0 wide, is skipped below.
    double ix = std::min(ti.inset, w / 2), iy = std::min(ti.inset, h / 2);
    const double xs[4] = {0, ix, w - ix, w}, ys[4] = {0, iy, h - iy, h};
    const double us[4] = {0, fx, 1 - fx, 1}, vs[4] = {0, fy, 1 - fy, 1};
    bool firstUsed = false;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            double pw = xs[col + 1] - xs[col], ph = ys[row + 1] - ys[row];
            if (pw <= 0 || ph <= 0) continue;
            // The image drawSkin() already made becomes the first piece instead of being left
            // under the others. For a panel with a positive size that is the top-left corner at
            // (0,0), the child skinLocal() measures from.
            std::shared_ptr<Image> piece = firstUsed ? themeImage(ctx, g, ti.path, pw, ph) : first;
            firstUsed = true;
            piece->setSize(pw, ph);
            piece->x = xs[col], piece->y = ys[row];
            showPart(*piece, us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]);
        }
    }
}

}  // namespace

std::shared_ptr<Group> drawSkin(UiContext& ctx, Group& parent, const std::string& name, double x, double y,
                                double w, double h) {
    auto g = ctx.display.newGroup(parent);
    g->x = x, g->y = y;
    g->name = "skin:" + name;
    const ThemeImage* ti = ctx.theme.image(name);
    std::shared_ptr<Image> img = ti ? themeImage(ctx, *g, ti->path, w, h) : nullptr;
    if (!img || !img->texture) {
        // The empty image must go before the boxes are drawn, or it would stay the group's first
        // child, which skinLocal() uses.
        if (img) img->removeSelf();
        drawPlain(ctx, *g, plainLook(ctx.theme, name), w, h);
        g->name += ":plain";
        return g;
    }
    if (ti->inset > 0) drawSliced(ctx, *g, *ti, img, w, h);
    return g;
}

Point skinLocal(const Group& skin, Point content) {
    // Its first child always sits at (0,0) and spans the whole skin.
    if (skin.children().empty()) return content;
    return skin.children().front()->contentToLocal(content);
}

std::shared_ptr<DisplayObject> drawIcon(UiContext& ctx, Group& parent, int icon, double cx, double cy,
                                        double size, bool badge) {
    if (const ThemeImage* ti = ctx.theme.icon(icon)) {
        auto img = themeImage(ctx, parent, ti->path, size, size);
        if (img->texture) {
            img->anchorX = img->anchorY = 0.5;
            img->x = cx, img->y = cy;
            return img;
        }
        // An icon whose file does not load ends up in the same place as a number the theme does
        // not have: the badge, or null.
        img->removeSelf();
    }
    if (!badge) return nullptr;
    // The theme's icons mark rows that open more about them: a plain badge reads "i".
    auto g = ctx.display.newGroup(parent);  // its (0,0) is its centre, as an image's anchor is
    g->x = cx, g->y = cy;
    ctx.display.newRect(*g, size * 0.8, size * 0.8, ctx.theme.accentColor);
    LabelStyle ls{ctx.theme.font, size * 0.5, white};
    drawLabel(ctx, *g, "i", ls, 0, 0, 0.5, 0.5);
    return g;
}

std::shared_ptr<DisplayObject> drawPicture(UiContext& ctx, Group& parent, const std::string& path, double cx,
                                           double cy, double w, double h) {
    auto img = ctx.display.newImage(parent, path, w, h);
    if (img->texture) {
        img->anchorX = img->anchorY = 0.5;
        img->x = cx, img->y = cy;
        return img;
    }
    // Unlike drawIcon(), this has no null result for a missing file: the caller gets a box at 0.8
    // of the size, so a 42 point picture becomes 33.6. The icon bar names the result without
    // checking it.
    img->removeSelf();
    auto box = ctx.display.newRect(parent, w * 0.8, h * 0.8, shade(ctx.theme.accentColor, 0.8));
    box->x = cx, box->y = cy;
    return box;
}

std::shared_ptr<Text> drawLabel(UiContext& ctx, Group& parent, const std::string& text,
                                const LabelStyle& style, double x, double y, double ax, double ay) {
    TextStyle ts;
    ts.font = style.font;
    ts.size = style.size;
    ts.wrapWidth = style.wrapWidth;
    ts.align = style.align;
    auto t = ctx.display.newText(parent, text, ts);
    t->color = style.color;
    t->anchorX = ax, t->anchorY = ay;
    t->x = x, t->y = y;
    return t;
}

std::shared_ptr<Rect> drawDimLayer(UiContext& ctx, Group& parent, double alpha) {
    auto dim = ctx.display.newRect(parent, contentWidth, contentHeight, black);
    dim->anchorX = dim->anchorY = 0;
    dim->alpha = alpha;
    dim->name = "dim";
    dim->setTouchListener([](const TouchEvent&) { return true; });
    return dim;
}

bool UiContext::anyModalOpen() const {
    // A modal can still be in the list after it has closed, so each is asked until one says it is
    // open; an empty list gives false.
    return std::any_of(modals.begin(), modals.end(), [](const auto& m) { return m->stillOpen(); });
}

// Drops the list's hold on m and does nothing if m is not in it. If that was the last owner the
// widget is destroyed here, so a caller that goes on using m must hold it itself.
void forgetModal(UiContext& ctx, const ModalWidget* m) {
    std::erase_if(ctx.modals, [m](const auto& p) { return p.get() == m; });
}

}  // namespace toolkit
