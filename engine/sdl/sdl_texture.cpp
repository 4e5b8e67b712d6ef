/*
 * Reduces a picture's alpha to one bit per texel at construction, then tells whether a rectangle,
 * given in fractions of the picture, is fully opaque. A picture that cannot be read counts as not
 * opaque. Queries try the whole-picture flag first, then the kept answers, and scan texels last.
 */
#include "engine/sdl/sdl_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/alpha_surface.h"

namespace engine {

OpacityMap::OpacityMap(SDL_Surface* picture) : width_(picture->w), height_(picture->h) {
    const AlphaSurface readable(picture);
    SDL_Surface* s = readable.get();
    if (!s) return;
    const SDL_PixelFormat* f = s->format;
    if (!SDL_ISPIXELFORMAT_ALPHA(f->format)) {
        whole_ = true;
        return;
    }
    // Texels are tested as 32-bit words against the alpha mask; other layouts leave texels_ empty,
    // so opaque() says false.
    if (f->BytesPerPixel != 4 || f->Amask == 0 || SDL_LockSurface(s) != 0) return;
    texels_.assign(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h), true);
    bool all = true;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask)
                texels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) +
                        static_cast<std::size_t>(x)] = all = false;
    }
    SDL_UnlockSurface(s);
    whole_ = all;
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

bool OpacityMap::opaque(double x, double y, double w, double h) const {
    if (whole_) return true;
    if (texels_.empty() || w <= 0 || h <= 0) return false;
    // Unused slots hold w = -1 and cannot match, since sizes of zero or less have already
    // returned.
    for (const Answer& a : answers_)
        if (a.x == x && a.y == y && a.w == w && a.h == h) return a.opaque;
    // One texel more on each side: filtering blends the texels just outside a part into its edge.
    const int c0 = std::clamp(static_cast<int>(std::floor(x * width_)) - 1, 0, width_ - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(y * height_)) - 1, 0, height_ - 1);
    // ceil already gives the column past the part: of 8 columns, x 0.25 and w 0.5 cover 2 to 5,
    // and 1 to 6 are searched.
    const int c1 = std::clamp(static_cast<int>(std::ceil((x + w) * width_)), 0, width_ - 1);
    const int r1 = std::clamp(static_cast<int>(std::ceil((y + h) * height_)), 0, height_ - 1);
    const bool opaque = search(c0, r0, c1, r1);
    // Once all slots are filled, the oldest answer is overwritten.
    answers_[nextAnswer_] = {x, y, w, h, opaque};
    nextAnswer_ = (nextAnswer_ + 1) % answers_.size();
    return opaque;
}

}  // namespace engine
