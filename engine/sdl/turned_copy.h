// Turned copies onto a software renderer's surface without a heap allocation per copy. SDL's
// software renderer makes and frees three surfaces for every turned copy; this draws the same
// pixels (the same sampling, then the same blit) through scratch memory kept between calls.
#pragma once
#include <array>
#include <memory>

#include <SDL.h>

namespace engine {

class TurnedCopy {
  public:
    TurnedCopy() = default;
    ~TurnedCopy();
    TurnedCopy(const TurnedCopy&) = delete;
    TurnedCopy& operator=(const TurnedCopy&) = delete;

    // Whether draw() takes a copy of `source` into `dst` (as SDL_RenderCopyExF takes it: the whole
    // source, turned `angle` degrees clockwise about `center`, unflipped); false where SDL's own way
    // differs (a scaled copy, a multiple of 90 degrees, a format its turning does not read).
    static bool handles(SDL_Surface& source, const SDL_FRect& dst, double angle);
    // Draws it onto `target`, the surface `renderer` draws on, after what the renderer has queued;
    // `mod` is the colour and alpha modulation, `smooth` linear filtering. False when not drawn.
    bool draw(SDL_Renderer* renderer, SDL_Surface* target, SDL_Surface* source, const SDL_FRect& dst,
              double angle, SDL_FPoint center, SDL_Color mod, bool smooth);

  private:
    // One view on the scratch pixels per pixel format and kind of modulation, so that none changes
    // its blit flags between copies: SDL maps a surface anew (and allocates) when they change.
    struct View {
        Uint32 format = 0;
        int modulation = -1;
        SDL_Surface* surface = nullptr;
    };
    SDL_Surface* viewFor(Uint32 format, int modulation);
    bool reserve(int width, int height);  // room for a turned picture of that size
    void dropViews();

    std::unique_ptr<Uint32[]> pixels_;
    int width_ = 0, height_ = 0;  // the scratch's size in pixels; its pitch is width_ pixels
    std::array<View, 8> views_{};
};

}  // namespace engine
