/*
 * Keeps one SDL renderer, a window's or one drawing into its own surface, and turns pictures,
 * texts and quads into draws on it. Files and texts become surfaces, then textures held by
 * SdlTexture, drawn between beginFrame and endFrame. Two members choose the path: exactClip_
 * allows replacing, outlines, clipping and the shared text sheet, while turned_ allows turned
 * copies made from kept pixels. Font sizes and measurements depend on the scale set in
 * refreshMetrics, which has to run after a change of size or density.
 */
#include "engine/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/sdl/picture_outline.h"
#include "engine/sdl/picture_sheet.h"
#include "engine/sdl/sdl_texture.h"

namespace engine {

namespace {
// Clamps before rounding, so a value outside 0 to 1 cannot wrap around in eight bits: 0.5 gives
// 128, 1.7 gives 255.
Uint8 byte(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// True when a quad's bounding circle misses the target: nothing of it would be drawn.
bool offTarget(const Quad& q, int width, int height) {
    // The distance from the anchor to the farthest corner, which no rotation changes. A 60 x 80
    // quad anchored at its centre reaches hypot(30, 40) = 50, so at x = -51 it is skipped.
    const double reach = std::hypot(std::max(q.anchorX, 1 - q.anchorX) * q.width,
                                    std::max(q.anchorY, 1 - q.anchorY) * q.height);
    return q.x + reach < 0 || q.y + reach < 0 || q.x - reach > width || q.y - reach > height;
}
}  // namespace

SdlRenderer::SdlRenderer(std::string assetRoot)
    : fonts_(std::make_unique<FontLibrary>(std::move(assetRoot))) {
    // Remembered so that the destructor calls TTF_Quit only for an initialisation that succeeded.
    if (TTF_Init() == 0) ttfStarted_ = true;
    IMG_Init(IMG_INIT_PNG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear filtering for every texture made later
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, const std::string& assetRoot,
                                                    bool vsync) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer(assetRoot));
    r->window_ = window;
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    // Without acceleration the window still gets a software renderer. exactClip_ then stays false
    // and turned_ null, so neither the accelerated paths nor the turned copies are used.
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) return nullptr;
    SDL_RendererInfo info;
    // Asks the renderer that was really made, as the one requested may have been replaced by the
    // fallback above.
    r->exactClip_ =
        SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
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
    // Besides drawing, a non-null turned_ marks the offscreen case for loadImages and
    // textureFromSurface.
    r->turned_ = std::make_unique<TurnedCopy>();
    r->refreshMetrics();
    return r;
}

SdlRenderer::~SdlRenderer() {
    // Goes first: destroying the renderer frees its textures, and from here on their deleters see
    // alive_ expired and do not free them again. That covers texts_ too, which is released only
    // after this body.
    alive_.reset();
    turned_.reset();  // its scratch blits onto surface_
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    fonts_.reset();  // fonts closed before TTF_Quit
    if (ttfStarted_) TTF_Quit();
}

bool SdlRenderer::resizeOffscreen(int width, int height) {
    // Stays within the surface made at the start, so existing textures remain valid. A window's
    // renderer has no surface and gets false.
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
        // 2000 output pixels across a window 1000 points wide give a density of 2; an unknown or
        // zero width counts as 1.
        density = windowWidth > 0 ? static_cast<double>(w) / windowWidth : 1;
    }
    metrics_ = computeScreenMetrics(w, h, density);
    // The keys of measured_ do not contain the scale, so sizes taken at the old one would be
    // returned as current.
    measured_.clear();
}

void SdlRenderer::setDensity(double density) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!surface_ || !(density > 0)) return;
    offscreenDensity_ = density;
    refreshMetrics();
}

std::shared_ptr<SDL_Texture> SdlRenderer::ownedTexture(SDL_Texture* t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // A texture outliving the renderer was freed with it.
    return {t, [alive = std::weak_ptr<int>(alive_)](SDL_Texture* t) {
                if (!alive.expired()) SDL_DestroyTexture(t);
            }};
}

std::shared_ptr<SDL_Texture> SdlRenderer::nativeFromSurface(SDL_Surface* s) {
    // One byte order for every texture of an accelerated renderer (the one PNG pictures with
    // alpha load in): it then draws all of them with one program, without switching in a frame.
    SDL_Surface* converted = nullptr;
    // If the conversion fails, the surface is used in its own format. Only the converted copy is
    // freed here; the caller keeps its surface.
    if (exactClip_ && s->format->format != SDL_PIXELFORMAT_ABGR8888)
        if ((converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0))) s = converted;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (converted) SDL_FreeSurface(converted);
    return t ? ownedTexture(t) : nullptr;
}

// Takes the surface (freed here) into a blended, linearly filtered texture.
std::shared_ptr<Texture> SdlRenderer::textureFromSurface(SDL_Surface* s, bool picture) {
    if (!s) return nullptr;
    // The opacity map and outline are read from the surface now, because it may be freed further
    // down. Texts get empty ones, so they are drawn as whole quads.
    OpacityMap opacity = picture ? OpacityMap(s) : OpacityMap();  // a text lets its background through
    const Outline outline = picture ? surfaceOutline(s) : Outline();
    auto t = nativeFromSurface(s);
    if (!t) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The software renderer's texture copied the surface's pixels as they are (same format, no
    // colour key): those pixels serve its turned copies.
    Uint32 format = 0;
    // Only the offscreen renderer keeps the pixels, and only if the texture has the very format of
    // the surface; otherwise the texture is made with no pixels and its turned draws go through
    // SDL.
    const bool same = turned_ && SDL_QueryTexture(t.get(), &format, nullptr, nullptr, nullptr) == 0 &&
                      format == s->format->format && !SDL_HasColorKey(s);
    if (!same) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return std::make_shared<SdlTexture>(std::move(t), nullptr, std::move(opacity), outline, s);
}

std::vector<std::shared_ptr<Texture>> SdlRenderer::loadImages(const std::vector<std::string>& paths) {
    // The software renderer draws each picture on its own anyway (and turns them from their pixels).
    if (turned_) return Renderer::loadImages(paths);
    std::vector<SDL_Surface*> surfaces;
    for (const std::string& path : paths) surfaces.push_back(IMG_Load(path.c_str()));
    // A file that failed to load is a null entry here, which makes packPictures return no surface
    // and sends all the pictures down the one-by-one path.
    const PictureSheet sheet = packPictures(surfaces, maxTextureSide);
    auto native = sheet.surface ? nativeFromSurface(sheet.surface) : nullptr;
    if (sheet.surface) SDL_FreeSurface(sheet.surface);
    std::vector<std::shared_ptr<Texture>> textures;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        SDL_Surface* s = surfaces[i];
        if (!native) {
            textures.push_back(textureFromSurface(s, true));  // one missing or too large: each alone
            continue;
        }
        // Each picture holds the same native texture, so the sheet lives until the last of them is
        // gone. Opacity and outline still come from the picture's own surface, not the sheet.
        textures.push_back(std::make_shared<SdlTexture>(native, &sheet.frames[i], OpacityMap(s),
                                                        surfaceOutline(s), nullptr));
        SDL_FreeSurface(s);
    }
    return textures;
}

std::shared_ptr<Texture> SdlRenderer::loadImage(const std::string& path) {
    return textureFromSurface(IMG_Load(path.c_str()), true);
}

TTF_Font* SdlRenderer::fontFor(const TextStyle& style) {
    // Fonts are opened at device pixels, never below 1: size 10 at scale 1.26 is 12.6 and opens at
    // 13.
    const int px = std::max(1, static_cast<int>(std::lround(style.size * metrics_.scale)));
    return fonts_->font(style.font, px);
}

SDL_Surface* SdlRenderer::renderTextSurface(const TextStyle& style, const std::string& text) {
    TTF_Font* font = fontFor(style);
    if (!font || text.empty()) return nullptr;
    // Drawn in white because drawTexture multiplies by the tint: white times a colour is that
    // colour, so one texture serves them all.
    const SDL_Color white{255, 255, 255, 255};
    const bool wrapped = style.wrapWidth > 0 || text.find('\n') != std::string::npos;
    if (!wrapped) return TTF_RenderUTF8_Blended(font, text.c_str(), white);
    const int align = style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                      : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_LEFT;
    TTF_SetFontWrappedAlign(font, align);
    // A width of 0 makes SDL_ttf break at newlines only, which is what a text with newlines but no
    // wrapWidth gets.
    const auto wrapPx = static_cast<Uint32>(std::max(0.0, std::floor(style.wrapWidth * metrics_.scale)));
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapPx);
}

std::shared_ptr<Texture> SdlRenderer::renderText(const TextStyle& style, const std::string& text) {
    SDL_Surface* s = renderTextSurface(style, text);
    // A null surface also goes this way and comes back as a null texture, so place below is given
    // a real one.
    if (!s || !exactClip_ || !shareTexts_) return textureFromSurface(s, false);
    if (!texts_) {
        // As wide as the screen is, rounded up to 1024 or 2048, and half as high: room for the texts
        // of a screen of that size, and no more memory than that needs.
        const int width = metrics_.pixelWidth <= 1024 ? 1024 : 2048;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           width, width / 2);
        // A texture that could not be made still leaves a TextSheet behind, so creation is not
        // tried again at each text.
        texts_ = std::make_shared<TextSheet>(t ? ownedTexture(t) : nullptr);
    }
    const auto frame = texts_->place(s);
    if (!frame) return textureFromSurface(s, false);
    SDL_FreeSurface(s);
    auto texture = std::make_shared<SdlTexture>(texts_->texture(), &*frame, OpacityMap(), Outline(), nullptr);
    // Gives the text's place back when onFree runs. The weak pointer lets a text outlive the
    // renderer: the sheet is then gone and there is nothing to release.
    texture->onFree = [sheet = std::weak_ptr<TextSheet>(texts_), f = *frame] {
        if (auto alive = sheet.lock()) alive->release(f);
    };
    return texture;
}

Size SdlRenderer::measureText(const TextStyle& style, const std::string& text) {
    std::string key = style.font;
    // The separator keeps neighbouring fields apart: without it, font "A1" at size 2 and font "A"
    // at size 12 would both begin "A12.000000". The text comes last, as it may contain anything.
    key += '\x1f' + std::to_string(style.size) + '\x1f' + std::to_string(style.wrapWidth) + '\x1f' +
           std::to_string(static_cast<int>(style.align)) + '\x1f' + text;
    if (const auto it = measured_.find(key); it != measured_.end()) return it->second;
    const Size size = measureUncached(style, text);
    // Empties the whole table before adding, so the new entry is kept and at most 1024 are held.
    if (measured_.size() >= 1024) measured_.clear();  // bounded: balances never repeat for long
    measured_.emplace(std::move(key), size);
    return size;
}

Size SdlRenderer::measureUncached(const TextStyle& style, const std::string& text) {
    TTF_Font* font = fontFor(style);
    if (!font) return {};
    const double scale = metrics_.scale;
    // An empty text has no width but keeps the height of a line, in screen points like the other
    // results.
    if (text.empty()) return {0, TTF_FontHeight(font) / scale};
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
    // A clip left by the last setClip would otherwise carry over into the new frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTexture(const Texture& texture, const Quad& q, double alpha, Color tint) {
    if (offTarget(q, metrics_.pixelWidth, metrics_.pixelHeight)) return;
    // Unchecked cast: the texture has to be an SdlTexture, as those made by this class are.
    const auto& picture = static_cast<const SdlTexture&>(texture);
    SDL_Texture* t = picture.texture;
    // Replacing draws the colour times the opacity, at full alpha (a translucent canvas would let
    // the page show through). The software renderer blends as it always has: the same picture.
    const bool replace = q.replace && exactClip_ && replace_;
    const SDL_Color mod =
        replace ? SDL_Color{byte(tint.r * alpha), byte(tint.g * alpha), byte(tint.b * alpha), 255}
                : SDL_Color{byte(tint.r), byte(tint.g), byte(tint.b), byte(alpha)};
    // Colour, alpha and blend mode stay on the SDL texture, and a sheet's texture is shared by
    // many pictures, so they are set again for each draw.
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    SDL_SetTextureBlendMode(t, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const auto w = static_cast<float>(q.width), h = static_cast<float>(q.height);
    const auto cx = static_cast<float>(q.anchorX * q.width), cy = static_cast<float>(q.anchorY * q.height);
    // Moves from the anchor to the top-left corner: x 100, width 40 and anchorX 0.5 give cx 20 and
    // a left edge at 80.
    const SDL_FRect dst{static_cast<float>(q.x) - cx, static_cast<float>(q.y) - cy, w, h};
    // A part of the picture (a 9-slice piece), in whole texture pixels; null for the whole texture.
    const SDL_Rect& f = picture.frame;
    // Parts are fractions of the picture's frame, not of the texture: in a frame at x 50, 30 wide,
    // a partX of 1/3 starts at texel 60.
    const SDL_Rect part{f.x + static_cast<int>(std::lround(q.partX * f.w)),
                        f.y + static_cast<int>(std::lround(q.partY * f.h)),
                        static_cast<int>(std::lround(q.partWidth * f.w)),
                        static_cast<int>(std::lround(q.partHeight * f.h))};
    // A slice that rounds to no texel draws nothing.
    if (part.w <= 0 || part.h <= 0) return;
    const bool whole = picture.alone() && part.x == 0 && part.y == 0 && part.w == f.w && part.h == f.h;
    const SDL_Rect* src = whole ? nullptr : &part;
    // Differs from whole, which is judged after rounding and only for a texture of its own. A
    // partWidth of 0.999 on 100 texels rounds to 100 and can be whole, yet is not exactlyWhole; a
    // full picture on a sheet is the reverse.
    const bool exactlyWhole = q.partX == 0 && q.partY == 0 && q.partWidth == 1 && q.partHeight == 1;
    if (exactlyWhole && drawsOutlines() && !texture.outline().empty()) {
        const SDL_FRect onTexture{static_cast<float>(f.x) / static_cast<float>(picture.size.w),
                                  static_cast<float>(f.y) / static_cast<float>(picture.size.h),
                                  static_cast<float>(f.w) / static_cast<float>(picture.size.w),
                                  static_cast<float>(f.h) / static_cast<float>(picture.size.h)};
        // Comes before the rotation test because drawOutline turns the points itself.
        return drawOutline(renderer_, t, onTexture, q, dst, texture.outline(), mod);
    }
    if (q.rotation == 0) {
        // A part's edges go on whole pixels, so that pieces which meet (9-slice frames) meet
        // without a gap: the software renderer cuts each edge to a pixel on its own.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        // Rounds both edges rather than the width: a piece from 10.4 to 30.7 covers 10 to 31, and
        // a neighbour starting at 30.7 starts at 31 too.
        const SDL_FRect snapped{x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        const bool piece = !(q.partX == 0 && q.partY == 0 && q.partWidth == 1 && q.partHeight == 1);
        SDL_RenderCopyF(renderer_, t, src, piece ? &snapped : &dst);
    } else {
        const SDL_FPoint center{cx, cy};
        // Pixels are kept only where turned_ exists, so testing them guards the call. They stand
        // for the whole picture, hence no src; if draw returns false, SDL turns the copy below.
        if (!src && picture.pixels &&
            turned_->draw(renderer_, surface_, picture.pixels, dst, q.rotation, center, mod, true))
            return;
        SDL_RenderCopyExF(renderer_, t, src, &dst, q.rotation, &center, SDL_FLIP_NONE);
    }
}

void SdlRenderer::fillQuad(const Quad& q, Color color, double alpha) {
    if (offTarget(q, metrics_.pixelWidth, metrics_.pixelHeight)) return;
    const bool replace = q.replace && exactClip_ && replace_;
    const SDL_Color c =
        replace ? SDL_Color{byte(color.r * alpha), byte(color.g * alpha), byte(color.b * alpha), 255}
                : SDL_Color{byte(color.r), byte(color.g), byte(color.b), byte(alpha)};
    SDL_SetRenderDrawBlendMode(renderer_, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (q.rotation == 0) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect rect{static_cast<float>(q.x - q.anchorX * q.width),
                             static_cast<float>(q.y - q.anchorY * q.height), static_cast<float>(q.width),
                             static_cast<float>(q.height)};
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    const double rad = q.rotation * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
    SDL_Vertex v[4];
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        // Corners are taken relative to the anchor, turned, then moved to q.x, q.y. At 90 degrees
        // the offset (10, 0) becomes (0, 10), clockwise on a screen whose y grows downwards.
        const double lx = (corners[i][0] - q.anchorX) * q.width, ly = (corners[i][1] - q.anchorY) * q.height;
        v[i].position = {static_cast<float>(q.x + cs * lx - sn * ly),
                         static_cast<float>(q.y + sn * lx + cs * ly)};
        v[i].color = c;
        v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

bool SdlRenderer::setClip(const PixelRect* clip) {
    // False tells the caller that no clip was set, so the drawing that follows is not cut.
    if (!exactClip_) return false;
    if (!clip) return SDL_RenderSetClipRect(renderer_, nullptr) == 0;
    // Right and bottom are exclusive: left 10 and right 30 make a width of 20.
    const SDL_Rect r{clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top};
    return SDL_RenderSetClipRect(renderer_, &r) == 0;
}

void SdlRenderer::endFrame() {
    // SDL may queue draws, so without the flush readPixel and savePng could see an unfinished
    // frame.
    if (surface_)
        SDL_RenderFlush(renderer_);  // the surface holds the whole frame now
    else
        SDL_RenderPresent(renderer_);
}

Rgb SdlRenderer::readPixel(int x, int y) const {
    // Checked against the screen's size, since a surface with spare capacity has pixels beyond it.
    if (!surface_ || x < 0 || y < 0 || x >= offscreenWidth_ || y >= offscreenHeight_) return {};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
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
    SDL_FreeSurface(part);
    return saved;
}

SDL_Texture* SdlRenderer::nativeTexture(const Texture& texture) {
    return static_cast<const SdlTexture&>(texture).texture;
}

}  // namespace engine
