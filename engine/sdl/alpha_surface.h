// A picture's pixels as the texture made from it will hold their alpha: the surface itself, or,
// for a palette or a colour key, a 32-bit copy with the alpha those stand for (freed with this).
#pragma once
#include <SDL.h>

namespace engine {

class AlphaSurface {
  public:
    explicit AlphaSurface(SDL_Surface* s) : surface_(s) {
        if (s && (SDL_HasColorKey(s) || SDL_ISPIXELFORMAT_INDEXED(s->format->format)))
            surface_ = copy_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    ~AlphaSurface() {
        if (copy_) SDL_FreeSurface(copy_);
    }
    AlphaSurface(const AlphaSurface&) = delete;
    AlphaSurface& operator=(const AlphaSurface&) = delete;
    SDL_Surface* get() const { return surface_; }  // null when the copy could not be made

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Surface* copy_ = nullptr;
};

}  // namespace engine
