// Turned copies onto a software renderer's surface without a heap allocation per copy. SDL's
// software renderer makes and frees three surfaces for every turned copy (four for a scaled one);
// this draws the same pixels (the same scaling, the same sampling, then the same blit) through
// scratch memory kept between calls.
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
    // differs (a multiple of 90 degrees, a format its turning does not read, a copy scaled
    // without filtering, or by more than its scratch may hold).
    static bool handles(SDL_Surface& source, const SDL_FRect& dst, double angle, bool smooth = true);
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
    // `source` scaled to width x height as SDL scales a copy before turning it (linear filtering,
    // into a 32-bit ARGB surface); null when it cannot be.
    SDL_Surface* scaled(SDL_Surface& source, int width, int height);
    bool reserve(int width, int height);  // room for a turned picture of that size
    void dropViews();

    std::unique_ptr<Uint32[]> pixels_;
    int width_ = 0, height_ = 0;  // the scratch's size in pixels; its pitch is width_ pixels
    std::array<View, 8> views_{};
    // A scaled copy, and its first step in the source's own format where that is not ARGB.
    struct Scratch {
        std::unique_ptr<Uint32[]> pixels;
        SDL_Surface* surface = nullptr;
        bool fits(int width, int height, Uint32 format) const;
        SDL_Surface* make(int width, int height, Uint32 format);  // kept while the size and format stay
        ~Scratch();
    };
    Scratch scaled_, stretched_;
};

}  // namespace engine
