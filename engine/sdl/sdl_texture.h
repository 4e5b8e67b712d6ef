// A picture or a text on the GPU for SdlRenderer: its texture (of its own, or a sheet's it shares
// with others), its place on it, and what is known of its texels (which are opaque, the outline of
// those with any alpha).
#pragma once
#include <SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/outline.h"
#include "engine/renderer.h"

namespace engine {

// Which texels of a picture are fully opaque, read once at load, so that the display knows what a
// picture, or a piece of a framed one, hides. Answers are kept: a frame asks for the same pieces
// every frame.
class OpacityMap {
  public:
    OpacityMap() = default;
    explicit OpacityMap(SDL_Surface* picture);
    bool opaque(double x, double y, double w, double h) const;

  private:
    bool search(int c0, int r0, int c1, int r1) const;
    int width_ = 0, height_ = 0;
    bool whole_ = false;
    std::vector<bool> texels_;  // row by row; empty when whole_ or nothing known
    struct Answer {
        double x = -1, y = -1, w = -1, h = -1;
        bool opaque = false;
    };
    mutable std::array<Answer, 12> answers_{};
    mutable std::size_t nextAnswer_ = 0;
};

// A picture on the GPU: a texture of its own, or its frame on a sheet it shares with others
// (engine/sdl/picture_sheet.h). The last picture of a sheet frees the texture.
class SdlTexture final : public Texture {
  public:
    SdlTexture(std::shared_ptr<SDL_Texture> t, const SDL_Rect* frame, OpacityMap opacity, Outline outline,
               SDL_Surface* pixels)
        : texture(t.get()),
          pixels(pixels),
          native_(std::move(t)),
          opacity_(std::move(opacity)),
          outline_(outline) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        size = {0, 0, w, h};
        this->frame = frame ? *frame : size;
    }
    ~SdlTexture() override {
        if (pixels) SDL_FreeSurface(pixels);
        if (onFree) onFree();
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    int pixelWidth() const override { return frame.w; }
    int pixelHeight() const override { return frame.h; }
    bool opaquePart(double x, double y, double w, double h) const override {
        return opacity_.opaque(x, y, w, h);
    }
    std::span<const Point> outline() const override { return outline_.view(); }
    bool alone() const { return frame.x == 0 && frame.y == 0 && frame.w == size.w && frame.h == size.h; }
    SDL_Texture* texture;
    SDL_Rect frame{}, size{};      // the picture's place on the texture, and the texture's whole size
    SDL_Surface* pixels;           // software only: the texture's very pixels, for turned copies; else null
    std::function<void()> onFree;  // gives its place on a shared sheet back

  private:
    std::shared_ptr<SDL_Texture> native_;
    OpacityMap opacity_;
    Outline outline_;
};

}  // namespace engine
