// Packing pictures onto one sheet: each keeps its pixels, a border of its own edge texels, and a
// place no other picture overlaps; pictures that cannot fit give no sheet.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/sdl/picture_sheet.h"

namespace engine {
namespace {

// A picture whose every texel has a colour of its own: (x, y, seed) in red, green, blue.
SDL_Surface* numbered(int w, int h, Uint8 seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                s->format, static_cast<Uint8>(x), static_cast<Uint8>(y), seed, static_cast<Uint8>(x + y));
    return s;
}

Uint32 at(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(PictureSheetTest, EachPictureKeepsItsPixelsAndABorderOfItsEdgeTexels) {
    std::vector<SDL_Surface*> pictures = {numbered(30, 20, 1), numbered(17, 40, 2), numbered(50, 5, 3),
                                          numbered(25, 25, 4)};
    const PictureSheet sheet = packPictures(pictures, 100);  // narrow: they take two rows
    ASSERT_TRUE(sheet.surface);
    ASSERT_EQ(sheet.frames.size(), pictures.size());
    EXPECT_LE(sheet.surface->w, 100);
    EXPECT_GT(sheet.frames[2].y, sheet.frames[0].y) << "the third starts the second row";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        SDL_Surface* p = pictures[i];
        const SDL_Rect f = sheet.frames[i];
        EXPECT_EQ(f.w, p->w);
        EXPECT_EQ(f.h, p->h);
        // Bordered, it stays clear of every other picture's bordered place and of the sheet's edge.
        const SDL_Rect bordered{f.x - sheetBorder, f.y - sheetBorder, f.w + 2 * sheetBorder,
                                f.h + 2 * sheetBorder};
        EXPECT_GE(bordered.x, 0);
        EXPECT_GE(bordered.y, 0);
        EXPECT_LE(bordered.x + bordered.w, sheet.surface->w);
        EXPECT_LE(bordered.y + bordered.h, sheet.surface->h);
        for (std::size_t j = 0; j < i; ++j) {
            const SDL_Rect g = sheet.frames[j];
            EXPECT_FALSE(overlap(bordered, {g.x - sheetBorder, g.y - sheetBorder, g.w + 2 * sheetBorder,
                                            g.h + 2 * sheetBorder}));
        }
        for (int y = -sheetBorder; y < p->h + sheetBorder; ++y)
            for (int x = -sheetBorder; x < p->w + sheetBorder; ++x) {
                const Uint32 want = at(p, std::clamp(x, 0, p->w - 1), std::clamp(y, 0, p->h - 1));
                ASSERT_EQ(at(sheet.surface, f.x + x, f.y + y), want) << x << ", " << y;
            }
    }
    SDL_FreeSurface(sheet.surface);
    for (SDL_Surface* p : pictures) SDL_FreeSurface(p);
}

TEST(PictureSheetTest, PicturesThatDoNotFitGiveNoSheet) {
    std::vector<SDL_Surface*> wide = {numbered(63, 10, 1)};  // with its border, wider than 64
    EXPECT_FALSE(packPictures(wide, 64).surface);
    std::vector<SDL_Surface*> many = {numbered(40, 30, 1), numbered(40, 30, 2), numbered(40, 30, 3)};
    EXPECT_FALSE(packPictures(many, 64).surface) << "three rows of 34 do not fit in 64";
    std::vector<SDL_Surface*> missing = {numbered(10, 10, 1), nullptr};
    EXPECT_FALSE(packPictures(missing, 64).surface);
    for (auto* list : {&wide, &many, &missing})
        for (SDL_Surface* p : *list)
            if (p) SDL_FreeSurface(p);
}

}  // namespace
}  // namespace engine
