/*
 * Draws pictures, texts and filled quads through an SDL renderer, either on a window or on a
 * software surface whose pixels can be read back. Surfaces from SDL_image and SDL_ttf turn into
 * textures in one place, which also notes what a picture hides and the shape of its outline. The
 * current metrics turn points into font pixels, so a new size or density recomputes them and drops
 * the kept text measurements. A frame runs from beginFrame through the draws to endFrame, and
 * pixels are read after that. A texture may outlive its renderer and learns of the renderer's end
 * through a shared token.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sdl/alpha_surface.h"
#include "platform/sdl/picture_outline.h"

namespace platform {

namespace {
// Which texels of a picture are fully opaque, read once at load, so that the display knows what a
// picture, or a piece of a framed one, hides. Answers are kept: a frame asks for the same pieces
// every frame.
class OpacityMap {
  public:
    // Knows nothing of its picture, so opaque() answers false.
    OpacityMap() = default;
    explicit OpacityMap(SDL_Surface* picture);
    bool opaque(double x, double y, double w, double h) const;

  private:
    // Bounds are inclusive and must lie inside the picture; texels_ must be filled.
    bool search(int c0, int r0, int c1, int r1) const;
    int width_ = 0, height_ = 0;
    bool whole_ = false;
    std::vector<bool> texels_;  // row by row; empty when whole_ or nothing known
    struct Answer {
        // The -1 sizes keep an unused slot from matching, since opaque() turns away sizes of zero
        // or less before it looks here.
        double x = -1, y = -1, w = -1, h = -1;
        bool opaque = false;
    };
    // A ring of the latest answers, written even by the const opaque(), so one map must not be
    // asked from two threads at once.
    mutable std::array<Answer, 12> answers_{};
    mutable std::size_t nextAnswer_ = 0;
};

// Each early return without whole_ leaves the map empty, and opaque() then says false. That is the
// harmless answer: a wrong true would claim that the picture hides what can be seen through it.
OpacityMap::OpacityMap(SDL_Surface* picture) : width_(picture->w), height_(picture->h) {
    const AlphaSurface readable(picture);
    SDL_Surface* s = readable.get();
    if (!s) return;
    const SDL_PixelFormat* f = s->format;
    if (!SDL_ISPIXELFORMAT_ALPHA(f->format)) {
        whole_ = true;
        return;
    }
    // The lock is tried last, so it is held only when the scan below goes ahead and its unlock is
    // reached.
    if (f->BytesPerPixel != 4 || f->Amask == 0 || SDL_LockSurface(s) != 0) return;
    texels_.assign(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h), true);
    bool all = true;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may be more than the width needs, so the row is found in
        // bytes before the cast to pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask)
                texels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) +
                        static_cast<std::size_t>(x)] = all = false;
    }
    SDL_UnlockSurface(s);
    whole_ = all;
    // With every texel opaque the flag alone answers, and the list's memory can go.
    if (whole_) texels_.clear();
}

bool OpacityMap::search(int c0, int r0, int c1, int r1) const {
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (!texels_[static_cast<std::size_t>(r) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(c)])
                return false;
    return true;
}

// The part is given in fractions of the picture's size, as in Quad. An unknown picture or an empty
// part counts as not opaque.
bool OpacityMap::opaque(double x, double y, double w, double h) const {
    if (whole_) return true;
    if (texels_.empty() || w <= 0 || h <= 0) return false;
    // Exact comparison is enough: a repeated request brings the very same numbers, and a near miss
    // only costs another search.
    for (const Answer& a : answers_)
        if (a.x == x && a.y == y && a.w == w && a.h == h) return a.opaque;
    // One texel more on each side: filtering blends the texels just outside a part into its edge.
    const int c0 = std::clamp(static_cast<int>(std::floor(x * width_)) - 1, 0, width_ - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(y * height_)) - 1, 0, height_ - 1);
    // The ceiling already lies one past the part's last texel, so nothing is added here. In a
    // picture 100 texels wide, x 0.25 and w 0.5 cover texels 25 to 74, and the search runs from 24
    // to 75.
    const int c1 = std::clamp(static_cast<int>(std::ceil((x + w) * width_)), 0, width_ - 1);
    const int r1 = std::clamp(static_cast<int>(std::ceil((y + h) * height_)), 0, height_ - 1);
    const bool opaque = search(c0, r0, c1, r1);
    answers_[nextAnswer_] = {x, y, w, h, opaque};
    // The oldest answer is the next one overwritten.
    nextAnswer_ = (nextAnswer_ + 1) % answers_.size();
    return opaque;
}

// Owns the SDL texture and, where kept, the surface with its pixels. Copying is ruled out because
// both would be freed twice.
class SdlTexture final : public Texture {
  public:
    SdlTexture(SDL_Texture* t, std::weak_ptr<int> alive, OpacityMap opacity, Outline outline,
               SDL_Surface* pixels)
        : texture(t),
          pixels(pixels),
          alive_(std::move(alive)),
          opacity_(std::move(opacity)),
          outline_(outline) {
        SDL_QueryTexture(t, nullptr, nullptr, &w_, &h_);
    }
    ~SdlTexture() override {
        if (!alive_.expired()) SDL_DestroyTexture(texture);  // else the renderer freed it with itself
        // The surface does not belong to the renderer, so it is freed here whether or not the
        // renderer still exists.
        if (pixels) SDL_FreeSurface(pixels);
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    int pixelWidth() const override { return w_; }
    int pixelHeight() const override { return h_; }
    bool opaquePart(double x, double y, double w, double h) const override {
        return opacity_.opaque(x, y, w, h);
    }
    std::span<const Point> outline() const override { return outline_.view(); }
    SDL_Texture* texture;
    SDL_Surface* pixels;  // software only: the texture's very pixels, for turned copies; else null

  private:
    // Expires when the renderer's destructor begins, before SDL frees the textures.
    std::weak_ptr<int> alive_;
    OpacityMap opacity_;
    Outline outline_;
    int w_ = 0, h_ = 0;
};

// Turns a 0..1 channel into 0..255, rounded to the nearest step: 0.5 gives 128, and 1.2 is held at
// 255.
Uint8 byte(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// True when a quad's bounding circle misses the target: nothing of it would be drawn.
bool offTarget(const Quad& q, int width, int height) {
    // The distance from the anchor to the farthest corner holds for every rotation, so no visible
    // quad is dropped, though some unseen ones pass. A 60 x 80 quad anchored at its middle reaches
    // 50 pixels: at x = -51 it is skipped, at -50 it is kept.
    const double reach = std::hypot(std::max(q.anchorX, 1 - q.anchorX) * q.width,
                                    std::max(q.anchorY, 1 - q.anchorY) * q.height);
    return q.x + reach < 0 || q.y + reach < 0 || q.x - reach > width || q.y - reach > height;
}
}  // namespace

SdlRenderer::SdlRenderer(std::string assetRoot)
    : fonts_(std::make_unique<FontLibrary>(std::move(assetRoot))) {
    // SDL_ttf counts its starts, so the destructor may quit only if this one succeeded.
    if (TTF_Init() == 0) ttfStarted_ = true;
    IMG_Init(IMG_INIT_PNG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear filtering for every texture made later
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, const std::string& assetRoot,
                                                    bool vsync) {
    // Held from the start by the pointer, so a return on failure runs the destructor, which copes
    // with the members not yet made.
    std::unique_ptr<SdlRenderer> r(new SdlRenderer(assetRoot));
    r->window_ = window;
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    // Without an accelerated renderer the software one serves, and the vsync request is dropped.
    // Null comes back only when both fail.
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) return nullptr;
    SDL_RendererInfo info;
    // Stays false for a software renderer, or when SDL cannot tell, and setClip then refuses.
    r->exactClip_ =
        SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // Needs renderer_ in place, since a window's size is asked from it.
    r->refreshMetrics();
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height, const std::string& assetRoot,
                                                    int capacityWidth, int capacityHeight) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer(assetRoot));
    r->offscreenWidth_ = std::max(width, 1);
    r->offscreenHeight_ = std::max(height, 1);
    // A software renderer's textures belong to its surface, so a screen that may grow gets room up
    // front instead of a new surface (and every texture made again) at each resize.
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(r->offscreenWidth_, capacityWidth),
                                                 std::max(r->offscreenHeight_, capacityHeight), 32,
                                                 SDL_PIXELFORMAT_RGB888);
    if (!r->surface_) return nullptr;
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) return nullptr;
    // Made for offscreen drawing only. Its presence is also what makes textureFromSurface keep a
    // picture's pixels.
    r->turned_ = std::make_unique<TurnedCopy>();
    r->refreshMetrics();
    return r;
}

SdlRenderer::~SdlRenderer() {
    // Must come first: a texture dropped after this destructor then sees the expired token and
    // leaves its already freed SDL texture alone.
    alive_.reset();
    turned_.reset();  // its scratch blits onto surface_
    // The renderer goes before the surface it draws on, and takes its textures with it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    fonts_.reset();  // fonts closed before TTF_Quit
    if (ttfStarted_) TTF_Quit();
}

// Changes only the part of the surface in use, so textures stay valid. A size beyond the capacity
// is refused and the old one kept. Texts already drawn keep the scale they were made at.
bool SdlRenderer::resizeOffscreen(int width, int height) {
    if (!surface_ || width < 1 || height < 1 || width > surface_->w || height > surface_->h) return false;
    offscreenWidth_ = width, offscreenHeight_ = height;
    refreshMetrics();
    return true;
}

void SdlRenderer::refreshMetrics() {
    int w = 0, h = 0;
    double density = offscreenDensity_;
    if (surface_) {
        w = offscreenWidth_, h = offscreenHeight_;
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        int windowWidth = 0, windowHeight = 0;
        if (window_) SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        // Pixels per window unit: an output 1280 wide in a window 640 wide gives 2. A window
        // without width counts as 1 rather than dividing by zero.
        density = windowWidth > 0 ? static_cast<double>(w) / windowWidth : 1;
    }
    metrics_ = computeScreenMetrics(w, h, density);
    // Measurements depend on the scale, which is not part of their key, so they cannot outlast a
    // change of metrics.
    measured_.clear();
}

void SdlRenderer::setDensity(double density) {
    // Written as a negation so that NaN is refused too. For a window the density is measured, not
    // set.
    if (!surface_ || !(density > 0)) return;
    offscreenDensity_ = density;
    refreshMetrics();
}

// Takes the surface (freed here) into a blended, linearly filtered texture.
std::shared_ptr<Texture> SdlRenderer::textureFromSurface(SDL_Surface* s, bool picture) {
    // Passes a failed load or text drawing on as null, so the callers need no check of their own.
    if (!s) return nullptr;
    OpacityMap opacity = picture ? OpacityMap(s) : OpacityMap();  // a text lets its background through
    // Read while the surface still exists, since it may be freed below.
    const Outline outline = picture ? surfaceOutline(s) : Outline();
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The software renderer's texture copied the surface's pixels as they are (same format, no
    // colour key): those pixels serve its turned copies.
    Uint32 format = 0;
    const bool same = turned_ && SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) == 0 &&
                      format == s->format->format && !SDL_HasColorKey(s);
    // Either the surface is freed here or the new texture takes it over; a window has no turned_
    // and so keeps none.
    if (!same) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return std::make_shared<SdlTexture>(t, alive_, std::move(opacity), outline, s);
}

std::shared_ptr<Texture> SdlRenderer::loadImage(const std::string& path) {
    return textureFromSurface(IMG_Load(path.c_str()), true);
}

TTF_Font* SdlRenderer::fontFor(const TextStyle& style) {
    // A font is opened at its final pixel size, so glyphs are not stretched later: 12 points at
    // scale 2.25 give 27 pixels. Tiny sizes stop at 1.
    const int px = std::max(1, static_cast<int>(std::lround(style.size * metrics_.scale)));
    return fonts_->font(style.font, px);
}

SDL_Surface* SdlRenderer::renderTextSurface(const TextStyle& style, const std::string& text) {
    TTF_Font* font = fontFor(style);
    if (!font || text.empty()) return nullptr;
    // White leaves the colour to the tint in drawTexture, which multiplies it, so one texture
    // serves any colour.
    const SDL_Color white{255, 255, 255, 255};
    // A line break needs the wrapping call even without a wrap width, because the plain one draws
    // a single line.
    const bool wrapped = style.wrapWidth > 0 || text.find('\n') != std::string::npos;
    if (!wrapped) return TTF_RenderUTF8_Blended(font, text.c_str(), white);
    const int align = style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                      : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_LEFT;
    // The alignment stays with the font, so it is set anew before each wrapped drawing.
    TTF_SetFontWrappedAlign(font, align);
    // A width of 0 makes SDL_ttf break at newlines only. Rounding down keeps lines from passing
    // the width asked for.
    const auto wrapPx = static_cast<Uint32>(std::max(0.0, std::floor(style.wrapWidth * metrics_.scale)));
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapPx);
}

std::shared_ptr<Texture> SdlRenderer::renderText(const TextStyle& style, const std::string& text) {
    return textureFromSurface(renderTextSurface(style, text), false);
}

Size SdlRenderer::measureText(const TextStyle& style, const std::string& text) {
    std::string key = style.font;
    // The separator keeps neighbouring fields from running together, and the text comes last
    // because it may hold anything. Sizes enter with six decimals, so finer differences share an
    // entry.
    key += '\x1f' + std::to_string(style.size) + '\x1f' + std::to_string(style.wrapWidth) + '\x1f' +
           std::to_string(static_cast<int>(style.align)) + '\x1f' + text;
    if (const auto it = measured_.find(key); it != measured_.end()) return it->second;
    // A failed measurement is kept as well, as an empty size, until the store is next cleared.
    const Size size = measureUncached(style, text);
    if (measured_.size() >= 1024) measured_.clear();  // bounded: balances never repeat for long
    measured_.emplace(std::move(key), size);
    return size;
}

Size SdlRenderer::measureUncached(const TextStyle& style, const std::string& text) {
    TTF_Font* font = fontFor(style);
    if (!font) return {};
    const double scale = metrics_.scale;
    // An empty text still has the height of a line, so a layout does not collapse around it.
    if (text.empty()) return {0, TTF_FontHeight(font) / scale};
    // Must stay the same test as in renderTextSurface, or the measured size would not fit the
    // drawn text.
    const bool wrapped = style.wrapWidth > 0 || text.find('\n') != std::string::npos;
    if (!wrapped) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
        return {w / scale, h / scale};
    }
    // SDL_ttf measures wrapped text only by drawing it.
    SDL_Surface* s = renderTextSurface(style, text);
    if (!s) return {};
    const Size size{s->w / scale, s->h / scale};
    SDL_FreeSurface(s);
    return size;
}

void SdlRenderer::beginFrame(Color background) {
    // A clip left from the frame before would cut this one's draws.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTexture(const Texture& texture, const Quad& q, double alpha, Color tint) {
    if (offTarget(q, metrics_.pixelWidth, metrics_.pixelHeight)) return;
    // The cast is unchecked: only textures made by this class may be passed in.
    SDL_Texture* t = static_cast<const SdlTexture&>(texture).texture;
    // Tint and alpha stay on the SDL texture, so each draw sets them, even when they are plain.
    SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(t, byte(alpha));
    const auto w = static_cast<float>(q.width), h = static_cast<float>(q.height);
    const auto cx = static_cast<float>(q.anchorX * q.width), cy = static_cast<float>(q.anchorY * q.height);
    const SDL_FRect dst{static_cast<float>(q.x) - cx, static_cast<float>(q.y) - cy, w, h};
    // A part of the texture (a 9-slice piece), in whole texture pixels; null for the whole.
    const int tw = texture.pixelWidth(), th = texture.pixelHeight();
    const SDL_Rect part{
        static_cast<int>(std::lround(q.partX * tw)), static_cast<int>(std::lround(q.partY * th)),
        static_cast<int>(std::lround(q.partWidth * tw)), static_cast<int>(std::lround(q.partHeight * th))};
    // Compares rounded texels, so 0.999 of a picture 100 texels wide still counts as whole; the
    // outline path below asks for the exact fractions.
    const bool whole = part.x == 0 && part.y == 0 && part.w == tw && part.h == th;
    // A part that rounds to no texels draws nothing: 0.004 of 100 texels is 0.
    if (part.w <= 0 || part.h <= 0) return;
    const SDL_Rect* src = whole ? nullptr : &part;
    const bool exactlyWhole = q.partX == 0 && q.partY == 0 && q.partWidth == 1 && q.partHeight == 1;
    if (exactlyWhole && drawsOutlines() && !texture.outline().empty()) {
        const SDL_Color c{byte(tint.r), byte(tint.g), byte(tint.b), byte(alpha)};
        return drawOutline(renderer_, t, q, dst, texture.outline(), c);
    }
    if (q.rotation == 0) {
        // A part's edges go on whole pixels, so that pieces which meet (9-slice frames) meet
        // without a gap: the software renderer cuts each edge to a pixel on its own.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        // The width comes from the rounded edges, not from rounding the width. A piece at 10.4
        // that is 10.3 wide runs from 10 to 21, where its neighbour at 20.7 begins; a width
        // rounded to 10 would leave pixel 20 bare.
        const SDL_FRect snapped{x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        // A whole picture has no piece to meet and keeps its unrounded place.
        SDL_RenderCopyF(renderer_, t, src, src ? &snapped : &dst);
    } else {
        // SDL takes the turning point relative to dst, not to the screen.
        const SDL_FPoint center{cx, cy};
        SDL_Surface* pixels = static_cast<const SdlTexture&>(texture).pixels;
        const SDL_Color mod{byte(tint.r), byte(tint.g), byte(tint.b), byte(alpha)};
        // Only a texture made while turned_ existed has pixels, so testing them also guards
        // turned_. When the turned copy is not drawn, SDL turns the texture itself.
        if (!src && pixels && turned_->draw(renderer_, surface_, pixels, dst, q.rotation, center, mod, true))
            return;
        SDL_RenderCopyExF(renderer_, t, src, &dst, q.rotation, &center, SDL_FLIP_NONE);
    }
}

void SdlRenderer::fillQuad(const Quad& q, Color color, double alpha) {
    if (offTarget(q, metrics_.pixelWidth, metrics_.pixelHeight)) return;
    const SDL_Color c{byte(color.r), byte(color.g), byte(color.b), byte(alpha)};
    if (q.rotation == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect rect{static_cast<float>(q.x - q.anchorX * q.width),
                             static_cast<float>(q.y - q.anchorY * q.height), static_cast<float>(q.width),
                             static_cast<float>(q.height)};
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    // With y growing downwards a positive angle turns clockwise: at 90 degrees a corner 10 to the
    // right of the anchor lands 10 below it.
    const double rad = q.rotation * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
    SDL_Vertex v[4];
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const double lx = (corners[i][0] - q.anchorX) * q.width, ly = (corners[i][1] - q.anchorY) * q.height;
        v[i].position = {static_cast<float>(q.x + cs * lx - sn * ly),
                         static_cast<float>(q.y + sn * lx + cs * ly)};
        v[i].color = c;
        v[i].tex_coord = {0, 0};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// False means that no clip was applied, so the caller must limit its drawing in another way. Null
// lifts the clip.
bool SdlRenderer::setClip(const PixelRect* clip) {
    if (!exactClip_) return false;
    if (!clip) return SDL_RenderSetClipRect(renderer_, nullptr) == 0;
    // Right and bottom are exclusive: left 10 and right 30 cover the 20 pixels 10 to 29.
    const SDL_Rect r{clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top};
    return SDL_RenderSetClipRect(renderer_, &r) == 0;
}

void SdlRenderer::endFrame() {
    // SDL may batch draws, so without the flush readPixel and savePng could miss the last ones.
    if (surface_)
        SDL_RenderFlush(renderer_);  // the surface holds the whole frame now
    else
        SDL_RenderPresent(renderer_);
}

Rgb SdlRenderer::readPixel(int x, int y) const {
    // Checked against the screen part in use, not the surface's capacity; outside it the default
    // Rgb comes back.
    if (!surface_ || x < 0 || y < 0 || x >= offscreenWidth_ || y >= offscreenHeight_) return {};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    // Reading whole Uint32 values relies on the 32-bit format that offscreen() chose.
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    Rgb c;
    SDL_GetRGB(p, surface_->format, &c.r, &c.g, &c.b);
    return c;
}

bool SdlRenderer::savePng(const std::string& path) const {
    if (!surface_) return false;
    if (offscreenWidth_ == surface_->w && offscreenHeight_ == surface_->h)
        return IMG_SavePNG(surface_, path.c_str()) == 0;
    // The screen's part of a larger surface: a view on the same pixels.
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
        surface_->pixels, offscreenWidth_, offscreenHeight_, 32, surface_->pitch, surface_->format->format);
    if (!part) return false;
    const bool saved = IMG_SavePNG(part, path.c_str()) == 0;
    // Frees only the view; the pixels still belong to surface_.
    SDL_FreeSurface(part);
    return saved;
}

// The pointer is lent: it is good only while both the texture and this renderer exist.
SDL_Texture* SdlRenderer::nativeTexture(const Texture& texture) {
    return static_cast<const SdlTexture&>(texture).texture;
}

}  // namespace platform
