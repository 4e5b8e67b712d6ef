// Pictures drawn many times side by side packed into one sheet, so that an accelerated renderer
// draws a run of them from one texture in one batch. Each picture keeps a border of its own edge
// texels around it: linear filtering at its edge then reads what clamping at the edge of a texture
// of its own would, and draws exactly the same pixels.
#pragma once
#include <SDL.h>

#include <span>
#include <vector>

namespace engine {

struct PictureSheet {
    // Owned by the caller; null when the pictures do not fit. In the byte order PNG pictures load
    // in (ABGR8888), so that its texture is drawn by the same program as theirs.
    SDL_Surface* surface = nullptr;
    std::vector<SDL_Rect> frames;  // each picture's place on it, in the pictures' order
};

inline constexpr int sheetBorder = 2;  // edge texels repeated around each picture

// Copies `from` (as it is, no blending) onto 32-bit `sheet` at `at`, its own place, then repeats its
// edge rows and columns sheetBorder texels outwards, corners included.
void copyWithBorder(SDL_Surface* sheet, SDL_Surface* from, const SDL_Rect& at);

// Packs the pictures (32-bit with alpha, or anything SDL converts to that) in rows no wider
// than `maxSide`; null surface when they would not fit in maxSide x maxSide.
PictureSheet packPictures(std::span<SDL_Surface* const> pictures, int maxSide);

}  // namespace engine
