/*
 * Scans a loaded picture row by row for its first and last texels that are not fully transparent,
 * passes those spans to outlineOf, and later draws the resulting polygon as a fan of triangles.
 * Outline points are fractions of the picture's width and height, so the same pair gives both a
 * place in the quad and a place in the texture.
 */
#include "engine/sdl/picture_outline.h"

#include <numbers>
#include <vector>

#include "engine/sdl/alpha_surface.h"

namespace engine {

Outline surfaceOutline(SDL_Surface* picture) {
    if (!picture || picture->w <= 0 || picture->h <= 0) return {};
    const AlphaSurface readable(picture);
    SDL_Surface* s = readable.get();
    if (!s) return {};
    const SDL_PixelFormat* f = s->format;
    if (!SDL_ISPIXELFORMAT_ALPHA(f->format) || f->BytesPerPixel != 4 || f->Amask == 0) return {};
    if (SDL_LockSurface(s) != 0) return {};
    std::vector<TexelRow> rows(static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        TexelRow& r = rows[static_cast<std::size_t>(y)];
        int x = 0;
        while (x < s->w && (row[x] & f->Amask) == 0) ++x;
        // A fully transparent row keeps TexelRow's defaults. Leaving here also protects the
        // backward scan below, which has no bound of its own and stops only at the texel found
        // above.
        if (x == s->w) continue;
        r.first = x;
        x = s->w - 1;
        while ((row[x] & f->Amask) == 0) --x;
        r.last = x;
    }
    SDL_UnlockSurface(s);
    return outlineOf(rows, s->w);
}

// A fan of triangles. The quad's corners come from SDL's own float arithmetic (SDL_RenderCopyF,
// SDL_RenderCopyExF), so that an edge the outline shares with the quad falls on the same pixels.
void drawOutline(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& frame, const Quad& q, const SDL_FRect& dst,
                 std::span<const Point> outline, SDL_Color color) {
    constexpr std::size_t most = Outline{}.points.size();
    // Keeps the fixed arrays below large enough: n points make n - 2 triangles, so 6 points need
    // 12 indices.
    if (outline.size() < 3 || outline.size() > most) return;
    SDL_FPoint c[4] = {
        {dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    // Whole turns are left out: 720 / 360 is exactly 2 and skips the rotation, while 90 / 360 is
    // 0.25 against 0 and takes it.
    if (q.rotation != 0 && static_cast<int>(q.rotation / 360) != q.rotation / 360) {
        const auto rad = static_cast<float>((std::numbers::pi * q.rotation) / 180.0);
        const float s = SDL_sinf(rad), cs = SDL_cosf(rad);
        const float cx = static_cast<float>(q.anchorX * q.width) + dst.x;
        const float cy = static_cast<float>(q.anchorY * q.height) + dst.y;
        for (SDL_FPoint& p : c) {
            const float dx = p.x - cx, dy = p.y - cy;
            p = {(cs * dx - s * dy) + cx, (s * dx + cs * dy) + cy};
        }
    }
    SDL_Vertex v[most];
    int indices[(most - 2) * 3];
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const double u = outline[i].x, w = outline[i].y;
        // Goes u along the top edge and w down the left one; the turned quad stays a
        // parallelogram, so c[2] is not needed. With c[0].x and c[3].x at 10 and c[1].x at 110, u
        // = 0.25 gives 35.
        const double x = c[0].x + u * (double{c[1].x} - c[0].x) + w * (double{c[3].x} - c[0].x);
        const double y = c[0].y + u * (double{c[1].y} - c[0].y) + w * (double{c[3].y} - c[0].y);
        v[i].position = {static_cast<float>(x), static_cast<float>(y)};
        v[i].color = color;
        v[i].tex_coord = {static_cast<float>(frame.x + u * frame.w),
                          static_cast<float>(frame.y + w * frame.h)};
    }
    int n = 0;
    // Five points give (0,1,2), (0,2,3) and (0,3,4).
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        indices[n++] = 0;
        indices[n++] = static_cast<int>(i);
        indices[n++] = static_cast<int>(i + 1);
    }
    SDL_RenderGeometry(r, t, v, static_cast<int>(outline.size()), indices, n);
}

}  // namespace engine
