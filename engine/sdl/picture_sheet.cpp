/*
 * Lays pictures out in rows first, recording a frame for each, and only then creates a surface of
 * the size reached and copies them in. Frames exclude the border, so they hold the picture's own
 * texels alone.
 */
#include "engine/sdl/picture_sheet.h"

#include <algorithm>

namespace engine {

void copyWithBorder(SDL_Surface* sheet, SDL_Surface* from, const SDL_Rect& at) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect to = at;
    SDL_BlitSurface(from, nullptr, sheet, &to);
    auto* px = static_cast<Uint32*>(sheet->pixels);
    // Pitch is in bytes and a texel takes four; rows may be padded, so the sheet's width would not
    // do.
    const int pitch = sheet->pitch / 4;
    auto texel = [&](int x, int y) -> Uint32& { return px[y * pitch + x]; };
    const int left = at.x, top = at.y, right = at.x + at.w - 1, bottom = at.y + at.h - 1;
    for (int y = top - sheetBorder; y <= bottom + sheetBorder; ++y)
        for (int x = left - sheetBorder; x <= right + sheetBorder; ++x)
            if (x < left || x > right || y < top || y > bottom)
                texel(x, y) = texel(std::clamp(x, left, right), std::clamp(y, top, bottom));
}

PictureSheet packPictures(std::span<SDL_Surface* const> pictures, int maxSide) {
    PictureSheet sheet;
    // Shelves: left to right, a new row when the next would pass maxSide.
    int x = 0, y = 0, rowHeight = 0, width = 0;
    for (SDL_Surface* p : pictures) {
        // One missing picture gives up the whole sheet, before any surface exists to free.
        if (!p) return {};
        const int w = p->w + 2 * sheetBorder, h = p->h + 2 * sheetBorder;
        // With maxSide 100 and pictures 46 wide, each takes 50: two fill a row exactly, the third
        // starts a new one.
        if (x > 0 && x + w > maxSide) x = 0, y += rowHeight, rowHeight = 0;
        if (w > maxSide || y + h > maxSide) return {};
        sheet.frames.push_back({x + sheetBorder, y + sheetBorder, p->w, p->h});
        x += w, rowHeight = std::max(rowHeight, h), width = std::max(width, x);
    }
    if (sheet.frames.empty()) return {};
    sheet.surface = SDL_CreateRGBSurfaceWithFormat(0, width, y + rowHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!sheet.surface) return {};
    SDL_FillRect(sheet.surface, nullptr, 0);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        copyWithBorder(sheet.surface, pictures[i], sheet.frames[i]);
    return sheet;
}

}  // namespace engine
