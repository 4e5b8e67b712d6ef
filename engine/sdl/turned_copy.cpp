// The sizing and sampling below follow SDL2's software renderer (src/render/software/SDL_rotate.c,
// which SDL took from SDL_gfx), step for step and in the same arithmetic, so that every pixel comes
// out as SDL's own turned copy draws it; altered to sample into memory kept between calls, and cut
// down to the unflipped 32-bit case. That file's notice:
//
//   Copyright (C) 2001-2011  Andreas Schiffler
//
//   This software is provided 'as-is', without any express or implied warranty. In no event will
//   the authors be held liable for any damages arising from the use of this software.
//
//   Permission is granted to anyone to use this software for any purpose, including commercial
//   applications, and to alter it and redistribute it freely, subject to the following
//   restrictions:
//
//   1. The origin of this software must not be misrepresented; you must not claim that you wrote
//   the original software. If you use this software in a product, an acknowledgment in the
//   product documentation would be appreciated but is not required.
//
//   2. Altered source versions must be plainly marked as such, and must not be misrepresented as
//   being the original software.
//
//   3. This notice may not be removed or altered from any source distribution.
//
//   Andreas Schiffler -- aschiffler at ferzkopp dot net
#include "engine/sdl/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

namespace engine {

namespace {

// The largest side of a scaled copy the scratch takes (SDL takes up to 65535): a bound on its memory.
constexpr int maxScaledSide = 4096;

// Where the turned copy's pixels lie, relative to the copy's top-left corner, and the sine and
// cosine its sampling steps by (reversed: the turn is clockwise).
struct Turn {
    SDL_Rect box{0, 0, 0, 0};
    double cosine = 1, sine = 0;
};

void turnPoint(double sx, double sy, double sine, double cosine, const SDL_FPoint& center, double& dx,
               double& dy) {
    sx -= center.x;
    sy -= center.y;
    dx = cosine * sx - sine * sy;
    dy = sine * sx + cosine * sy;
    dx += center.x;
    dy += center.y;
}

// The box around the turned centres of the corner pixels.
Turn turnOf(int width, int height, double angle, const SDL_FPoint& center) {
    const double radians = angle * (std::numbers::pi / 180.0);
    const double sine = std::sin(radians), cosine = std::cos(radians);
    double x0, x1, x2, x3, y0, y1, y2, y3;
    turnPoint(0.5, 0.5, sine, cosine, center, x0, y0);
    turnPoint(width - 0.5, 0.5, sine, cosine, center, x1, y1);
    turnPoint(0.5, height - 0.5, sine, cosine, center, x2, y2);
    turnPoint(width - 0.5, height - 0.5, sine, cosine, center, x3, y3);
    const int minX = static_cast<int>(std::floor(std::min({x0, x1, x2, x3})));
    const int maxX = static_cast<int>(std::ceil(std::max({x0, x1, x2, x3})));
    const int minY = static_cast<int>(std::floor(std::min({y0, y1, y2, y3})));
    const int maxY = static_cast<int>(std::ceil(std::max({y0, y1, y2, y3})));
    Turn t;
    t.box = {minX, minY, maxX - minX, maxY - minY};
    t.sine = -sine;
    t.cosine = cosine;
    return t;
}

struct Texel {
    Uint8 c[4];
};

// Fills the box's pixels (`out`, `pitch` bytes a row) from `src`: each pixel's centre turned back
// into the source, in 16.16 fixed point; bilinear when `smooth`, else the nearest texel. Pixels
// whose sample falls outside the source keep what they hold (zero).
void sample(const SDL_Surface& src, Uint8* out, int pitch, const Turn& t, const SDL_FPoint& center,
            bool smooth) {
    const int isin = static_cast<int>(t.sine * 65536.0), icos = static_cast<int>(t.cosine * 65536.0);
    const int cx = static_cast<int>(center.x * 65536.0), cy = static_cast<int>(center.y * 65536.0);
    const int fpHalf = 1 << 15;
    const auto* pixels = static_cast<const Uint8*>(src.pixels);
    for (int y = 0; y < t.box.h; y++) {
        auto* pc = reinterpret_cast<Texel*>(out + static_cast<std::ptrdiff_t>(y) * pitch);
        const double srcX = (t.box.x + 0 + 0.5 - center.x);
        const double srcY = (t.box.y + y + 0.5 - center.y);
        int sdx = static_cast<int>((icos * srcX - isin * srcY) + cx - fpHalf);
        int sdy = static_cast<int>((isin * srcX + icos * srcY) + cy - fpHalf);
        for (int x = 0; x < t.box.w; x++, pc++, sdx += icos, sdy += isin) {
            const int dx = sdx >> 16, dy = sdy >> 16;
            if (!smooth) {
                if (static_cast<unsigned>(dx) < static_cast<unsigned>(src.w) &&
                    static_cast<unsigned>(dy) < static_cast<unsigned>(src.h))
                    *pc = *(reinterpret_cast<const Texel*>(pixels + src.pitch * dy) + dx);
                continue;
            }
            if (dx <= -1 || dy <= -1 || dx >= src.w - 1 || dy >= src.h - 1) continue;
            const auto* sp = reinterpret_cast<const Texel*>(pixels + src.pitch * dy) + dx;
            const Texel c00 = sp[0], c01 = sp[1];
            const Texel c10 = sp[src.pitch / 4], c11 = sp[src.pitch / 4 + 1];
            const int ex = sdx & 0xffff, ey = sdy & 0xffff;
            for (int k = 0; k < 4; ++k) {
                const int t1 = ((((c01.c[k] - c00.c[k]) * ex) >> 16) + c00.c[k]) & 0xff;
                const int t2 = ((((c11.c[k] - c10.c[k]) * ex) >> 16) + c10.c[k]) & 0xff;
                pc->c[k] = static_cast<Uint8>((((t2 - t1) * ey) >> 16) + t1);
            }
        }
    }
}

}  // namespace

TurnedCopy::~TurnedCopy() {
    dropViews();
}

bool TurnedCopy::handles(SDL_Surface& source, const SDL_FRect& dst, double angle, bool smooth) {
    const SDL_PixelFormat* f = source.format;
    if (f->BitsPerPixel != 32 || SDL_PIXELLAYOUT(f->format) != SDL_PACKEDLAYOUT_8888 || !f->Amask)
        return false;
    if (SDL_HasColorKey(&source) || SDL_MUSTLOCK(&source)) return false;
    // SDL scales a copy of another size before turning it: with filtering by a plain linear
    // stretch, which the scratch repeats; without, by a blit of its own.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w != source.w || h != source.h) {
        if (!smooth || w <= 0 || h <= 0 || w > maxScaledSide || h > maxScaledSide) return false;
    }
    // Multiples of 90 degrees take SDL's exact path (and 360 no turn at all).
    return static_cast<int>(angle / 90) != angle / 90;
}

bool TurnedCopy::draw(SDL_Renderer* renderer, SDL_Surface* target, SDL_Surface* source, const SDL_FRect& dst,
                      double angle, SDL_FPoint center, SDL_Color mod, bool smooth) {
    if (!renderer || !target || !source || !handles(*source, dst, angle, smooth)) return false;
    if (static_cast<int>(dst.w) != source->w || static_cast<int>(dst.h) != source->h) {
        source = scaled(*source, static_cast<int>(dst.w), static_cast<int>(dst.h));
        if (!source) return false;
    }
    const SDL_Rect copy{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                        static_cast<int>(dst.h)};
    const Turn t = turnOf(copy.w, copy.h, angle, center);
    // Room for the source at any angle, so that a picture turning on does not grow it frame by frame.
    const int reach = static_cast<int>(std::ceil(std::hypot(copy.w, copy.h))) + 2;
    if (t.box.w <= 0 || t.box.h <= 0 || t.box.w > reach || t.box.h > reach || !reserve(reach, reach))
        return false;
    const int modulation = (mod.a != 0xFF ? 1 : 0) | ((mod.r & mod.g & mod.b) != 0xFF ? 2 : 0);
    SDL_Surface* view = viewFor(source->format->format, modulation);
    if (!view) return false;
    auto* out = static_cast<Uint8*>(view->pixels);
    for (int y = 0; y < t.box.h; ++y)
        std::memset(out + static_cast<std::ptrdiff_t>(y) * view->pitch, 0,
                    static_cast<std::size_t>(t.box.w) * 4);
    sample(*source, out, view->pitch, t, center, smooth);
    SDL_SetSurfaceColorMod(view, mod.r, mod.g, mod.b);
    SDL_SetSurfaceAlphaMod(view, mod.a);
    SDL_RenderFlush(renderer);  // what was queued before lies beneath
    SDL_Rect from{0, 0, t.box.w, t.box.h};
    SDL_Rect to{copy.x + t.box.x, copy.y + t.box.y, t.box.w, t.box.h};
    return SDL_BlitSurface(view, &from, target, &to) == 0;
}

SDL_Surface* TurnedCopy::viewFor(Uint32 format, int modulation) {
    View* empty = nullptr;
    for (View& v : views_) {
        if (v.surface && v.format == format && v.modulation == modulation) return v.surface;
        if (!v.surface && !empty) empty = &v;
    }
    if (!empty) return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), width_, height_, 32, width_ * 4, format);
    if (!s) return nullptr;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    *empty = {format, modulation, s};
    return s;
}

bool TurnedCopy::reserve(int width, int height) {
    if (width <= width_ && height <= height_) return true;
    dropViews();  // they look at the old pixels
    const int w = std::max(width, width_), h = std::max(height, height_);
    pixels_.reset(new (std::nothrow) Uint32[static_cast<std::size_t>(w) * static_cast<std::size_t>(h)]);
    width_ = pixels_ ? w : 0;
    height_ = pixels_ ? h : 0;
    return pixels_ != nullptr;
}

SDL_Surface* TurnedCopy::scaled(SDL_Surface& source, int width, int height) {
    SDL_Surface* out = scaled_.make(width, height, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (source.format->format == SDL_PIXELFORMAT_ARGB8888)
        return SDL_SoftStretchLinear(&source, nullptr, out, nullptr) == 0 ? out : nullptr;
    // SDL stretches in the source's format first, then copies that into ARGB unblended.
    // (A blit between the two kept surfaces: SDL keeps its mapping, where a conversion of pixels
    // would make one each time.)
    SDL_Surface* step = stretched_.make(width, height, source.format->format);
    if (!step || SDL_SoftStretchLinear(&source, nullptr, step, nullptr) != 0) return nullptr;
    SDL_SetSurfaceBlendMode(step, SDL_BLENDMODE_NONE);
    return SDL_BlitSurface(step, nullptr, out, nullptr) == 0 ? out : nullptr;
}

bool TurnedCopy::Scratch::fits(int width, int height, Uint32 format) const {
    return surface && surface->w == width && surface->h == height && surface->format->format == format;
}

SDL_Surface* TurnedCopy::Scratch::make(int width, int height, Uint32 format) {
    if (fits(width, height, format)) return surface;
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    pixels.reset(new (std::nothrow)
                     Uint32[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
    if (pixels)
        surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4, format);
    return surface;
}

TurnedCopy::Scratch::~Scratch() {
    if (surface) SDL_FreeSurface(surface);
}

void TurnedCopy::dropViews() {
    for (View& v : views_) {
        if (v.surface) SDL_FreeSurface(v.surface);
        v = {};
    }
}

}  // namespace engine
