// A picture's outline (engine/outline.h) on SDL: read from the surface SDL_image loaded it into,
// and drawn as triangles in place of the picture's quad.
#pragma once
#include <SDL.h>

#include <span>

#include "engine/outline.h"
#include "engine/renderer.h"

namespace engine {

// The outline of the texels with any alpha; empty for a picture without alpha or without a
// transparent margin.
Outline surfaceOutline(SDL_Surface* picture);

// Draws the part `outline` of a picture (all of it, in quad `q` whose unturned box is `dst`) with
// `color` (tint and opacity) on an accelerated renderer: each point where the quad puts it. The
// picture is `frame` of texture `t` (fractions of the texture: {0, 0, 1, 1} for one of its own).
void drawOutline(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& frame, const Quad& q, const SDL_FRect& dst,
                 std::span<const Point> outline, SDL_Color color);

}  // namespace engine
