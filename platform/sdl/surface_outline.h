// A picture's outline (platform/outline.h) read from the surface SDL_image loaded it into.
#pragma once
#include <SDL.h>

#include "platform/outline.h"

namespace platform {

// The outline of the texels with any alpha; empty for a picture without alpha or without a
// transparent margin.
Outline surfaceOutline(SDL_Surface* surface);

}  // namespace platform
