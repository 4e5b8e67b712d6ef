/*
 * Finds the first and last texel with any alpha in each row of a picture and hands these spans to
 * outlineOf.
 */
#include "platform/sdl/surface_outline.h"

#include <vector>

namespace platform {

Outline surfaceOutline(SDL_Surface* s) {
    if (!s || s->w <= 0 || s->h <= 0) return {};
    const SDL_PixelFormat* f = s->format;
    if (SDL_HasColorKey(s) || SDL_ISPIXELFORMAT_INDEXED(f->format)) {
        // A palette or a colour key: read the alpha the texture will hold.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return {};
        // The copy holds the transparency as alpha, so this second call can scan it.
        const Outline o = surfaceOutline(argb);
        SDL_FreeSurface(argb);
        return o;
    }
    if (!SDL_ISPIXELFORMAT_ALPHA(f->format) || f->BytesPerPixel != 4 || f->Amask == 0) return {};
    if (SDL_LockSurface(s) != 0) return {};
    std::vector<TexelRow> rows(static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        TexelRow& r = rows[static_cast<std::size_t>(y)];
        int x = 0;
        while (x < s->w && (row[x] & f->Amask) == 0) ++x;
        // A fully transparent row keeps the default TexelRow.
        if (x == s->w) continue;
        r.first = x;
        // The scan from the right needs no bound: it stops at r.first at the latest, even when the
        // row has a single visible texel.
        x = s->w - 1;
        while ((row[x] & f->Amask) == 0) --x;
        r.last = x;
    }
    SDL_UnlockSurface(s);
    return outlineOf(rows, s->w);
}

}  // namespace platform
